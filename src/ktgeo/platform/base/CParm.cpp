#include <ktgeo/platform/base/CParm.h>

#include <ktgeo/platform/frame/AfxExceptions.h>

CParm::CParm(const CString& name, const CString& value, const CString& description, ParmType type)
    : m_name(name), m_value(value), m_description(description), m_type(type) {}

void CParm::SetParm(const CString& name, const CString& value, const CString& description, ParmType type) {
  m_name = name;
  m_value = value;
  m_description = description;
  m_type = type;
}

int CParms::Add(const CParm& parm) {
  m_parms.push_back(parm);
  return GetCount() - 1;
}

const CParm& CParms::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  return m_parms[static_cast<size_t>(index)];
}

CParm& CParms::GetAt(int index) {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  return m_parms[static_cast<size_t>(index)];
}
