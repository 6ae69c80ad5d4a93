#pragma once

#include <string>
#include <vector>

#include <ktgeo/debugprint/CTestPrint_Group.h>
#include <ktgeo/platform/Export.h>

/// A debug drawing: groups of curves saved to and loaded from JSON text. It owns its groups.
///
/// The text is a JSON array of group objects in order, or null for a drawing without groups, written
/// compactly and ended by a line feed. Numbers are written and read with '.' as the decimal point, whatever
/// the process's locale. Nothing here touches files.
class KTGEO_API CTestPrintOpr {
 public:
  /// No groups.
  CTestPrintOpr();
  /// Deep copy of every group.
  CTestPrintOpr(const CTestPrintOpr& other);
  /// Deletes the groups held, then copies `other` deeply; safe on itself.
  CTestPrintOpr& operator=(const CTestPrintOpr& other);
  /// Deletes every group.
  virtual ~CTestPrintOpr();

  /// Reads the groups of `text` and appends them, in order, to those held. Empty text, text of only white
  /// space and the JSON null read as no groups and answer true. False, appending nothing, for text that is
  /// not one JSON document (trailing text included), is nested deeper than 1000 levels or whose root is
  /// neither an array nor null; false at the first group that fails to read, the groups before it staying
  /// appended. No exception of the JSON reader leaves this call.
  virtual bool loadJsonInfo(const std::string& text);
  /// Replaces `text` by the JSON of the drawing and answers true; false, with `text` untouched, when a
  /// group cannot be written (a curve of a type without a name).
  virtual bool saveJsonInfo(std::string& text);

  /// Appends `group`, which the drawing owns from now on; null is ignored.
  void appendGroupInfo(CTestPrint_Group* group);
  const std::vector<CTestPrint_Group*>& getGroupList() const { return m_groups; }

 private:
  void Release() noexcept;

  std::vector<CTestPrint_Group*> m_groups;
};
