#include <ktgeo/section/CGeoTypeParam.h>

#include <initializer_list>

namespace {

struct ParamNames {
  CGeoTypeParam::GeometricalType type;
  std::initializer_list<const wchar_t*> names;
};

// Only these types have display names; every other type answers false.
const ParamNames kParamNames[] = {
    {CGeoTypeParam::kRectangle, {L"B", L"H"}},
    {CGeoTypeParam::kCircle, {L"D"}},
    {CGeoTypeParam::kTSection, {L"B1", L"B", L"B2", L"H1", L"H2"}},
    {CGeoTypeParam::kFiveLine, {L"B1", L"B2", L"B3", L"B4", L"B5"}},
    {CGeoTypeParam::kSixLine, {L"B1", L"B2", L"B3", L"B4", L"B5"}},
};

}  // namespace

CGeoTypeParam::CGeoTypeParam() = default;

CGeoTypeParam::CGeoTypeParam(const CGeoTypeParam& other) = default;

CGeoTypeParam& CGeoTypeParam::operator=(const CGeoTypeParam& other) {
  if (this == &other) return *this;
  type = other.type;
  mirroredFlag = other.mirroredFlag;
  basePoint = other.basePoint;
  rotationAngle = other.rotationAngle;
  placement = other.placement;
  parameterValues = other.parameterValues;
  return *this;
}

CGeoTypeParam::~CGeoTypeParam() = default;

bool CGeoTypeParam::CreateParamNames(CStringArray& names) {
  names.RemoveAll();
  for (const ParamNames& entry : kParamNames) {
    if (entry.type != type) continue;
    for (const wchar_t* name : entry.names)
      names.Add(CString(name));
    return true;
  }
  return false;
}
