#pragma once

#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>

/// One named parameter: a name, its value as text, a description and the kind of value the text holds.
class KTGEO_API CParm {
 public:
  /// What the value text holds. Archives store it in one byte, so any value from 0 to 255 may come back.
  enum ParmType : int {
    ParmType_Text = 1,
    ParmType_Integer = 2,
    ParmType_Number = 3,
    ParmType_Switch = 4,
  };

  /// Empty name, value and description; type `ParmType_Text`.
  CParm() = default;
  CParm(const CString& name, const CString& value, const CString& description = CString(),
        ParmType type = ParmType_Text);

  /// Replaces all four parts.
  void SetParm(const CString& name, const CString& value, const CString& description, ParmType type);

  const CString& GetName() const noexcept { return m_name; }
  const CString& GetValue() const noexcept { return m_value; }
  const CString& GetDescription() const noexcept { return m_description; }
  ParmType GetType() const noexcept { return m_type; }

  friend bool operator==(const CParm& a, const CParm& b) = default;

 private:
  CString m_name;
  CString m_value;
  CString m_description;
  ParmType m_type = ParmType_Text;
};

/// An ordered list of parameters. A bad index raises the frame's invalid-argument exception.
class KTGEO_API CParms {
 public:
  using const_iterator = std::vector<CParm>::const_iterator;
  using iterator = std::vector<CParm>::iterator;

  /// Appends a copy and returns its index.
  int Add(const CParm& parm);
  int GetCount() const noexcept { return static_cast<int>(m_parms.size()); }
  int GetSize() const noexcept { return GetCount(); }
  bool IsEmpty() const noexcept { return m_parms.empty(); }
  const CParm& GetAt(int index) const;
  CParm& GetAt(int index);
  const CParm& operator[](int index) const { return GetAt(index); }
  CParm& operator[](int index) { return GetAt(index); }
  void RemoveAll() noexcept { m_parms.clear(); }

  iterator begin() noexcept { return m_parms.begin(); }
  iterator end() noexcept { return m_parms.end(); }
  const_iterator begin() const noexcept { return m_parms.begin(); }
  const_iterator end() const noexcept { return m_parms.end(); }

  friend bool operator==(const CParms& a, const CParms& b) = default;

 private:
  std::vector<CParm> m_parms;
};
