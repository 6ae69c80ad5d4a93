/*
 * Writes, reads, copies and deletes a tree of groups with their curves. Each of these works
 * recursively, so one call on a group covers everything nested below it. Reading takes the name,
 * colour, curves and sub-groups in that order and stops at the first failure, creating each child
 * from its JSON item before taking it into the owned lists. Assignment is built from the copy
 * constructor, Swap and the destructor.
 */
#include <ktgeo/debugprint/CTestPrint_Group.h>

#include <memory>
#include <utility>
#include <vector>

#include <ktgeo/debugprint/detail/DebugPrintJson.h>
#include <ktgeo/debugprint/detail/OwnedList.h>
#include <ktgeo/platform/base/KtCommonText.h>

namespace {

constexpr char kNameKey[] = "group";
constexpr char kColourKey[] = "color";
constexpr char kCurvesKey[] = "drawInfo";
constexpr char kGroupsKey[] = "groupInfo";
// Has to match the key under which the curves write their type, because the group reads it itself
// before a curve object exists.
constexpr char kCurveTypeKey[] = "type";

}  // namespace

CTestPrint_Group::CTestPrint_Group() = default;

CTestPrint_Group::CTestPrint_Group(const CTestPrint_Group& other)
    : m_name(other.m_name), m_red(other.m_red), m_green(other.m_green), m_blue(other.m_blue) {
  // Should a copy throw half-way, the destructor of this partly built group does not run.
  try {
    // Clone is virtual, so a curve held by base pointer is copied with the data of its own kind.
    for (const CTestPrint_Curve* curve : other.m_curves)
      ktgeo::detail::AppendOwned(m_curves, curve->Clone());
    for (const CTestPrint_Group* group : other.m_groups)
      ktgeo::detail::AppendOwned(m_groups, new CTestPrint_Group(*group));
  } catch (...) {
    Release();
    throw;
  }
}

CTestPrint_Group& CTestPrint_Group::operator=(const CTestPrint_Group& other) {
  if (this != &other) {
    // After the swap `copy` holds the old contents and deletes them on leaving the block. Copying
    // first also makes it possible to assign one of this group's own sub-groups, which is deleted
    // only after it has been copied.
    CTestPrint_Group copy(other);
    Swap(copy);
  }
  return *this;
}

CTestPrint_Group::~CTestPrint_Group() {
  Release();
}

void CTestPrint_Group::Release() noexcept {
  ktgeo::detail::DeleteAll(m_curves);
  ktgeo::detail::DeleteAll(m_groups);
}

// Assignment relies on this list being complete: a member left out would keep its old value in the
// assigned group.
void CTestPrint_Group::Swap(CTestPrint_Group& other) noexcept {
  std::swap(m_name, other.m_name);
  std::swap(m_red, other.m_red);
  std::swap(m_green, other.m_green);
  std::swap(m_blue, other.m_blue);
  std::swap(m_curves, other.m_curves);
  std::swap(m_groups, other.m_groups);
}

bool CTestPrint_Group::serializeImp(Json::Value& value) const {
  value[kNameKey] = m_name;
  // Passed as int, as C promotes them; a byte passed as itself would print 255 as -1.
  value[kColourKey] = ktcommon::format_A("%d,%d,%d", int{m_red}, int{m_green}, int{m_blue});

  Json::Value curves;  // stays null when there are no curves
  for (const CTestPrint_Curve* curve : m_curves) {
    Json::Value item;
    // The list is stored only after the loop, so when a curve fails this group has written just
    // its name and colour.
    if (!curve->serializeImp(item)) return false;
    curves.append(std::move(item));
  }
  value[kCurvesKey] = std::move(curves);

  Json::Value groups;
  for (const CTestPrint_Group* group : m_groups) {
    Json::Value item;
    if (!group->serializeImp(item)) return false;
    groups.append(std::move(item));
  }
  value[kGroupsKey] = std::move(groups);
  return true;
}

bool CTestPrint_Group::unSerializeImp(const Json::Value& value) {
  if (!ktgeo::detail::IsObjectOrNull(value)) return false;
  // Read straight into the member, so a missing or null name clears one set before.
  if (!ktgeo::detail::ReadTextMember(value, kNameKey, m_name)) return false;
  return ReadColour(value) && ReadCurves(value) && ReadSubGroups(value);
}

bool CTestPrint_Group::ReadColour(const Json::Value& value) {
  std::string text;
  std::vector<std::string> parts;
  // Unlike the name, the colour is required: a missing one reads as empty text, does not give
  // three parts and fails the whole group.
  if (!ktgeo::detail::ReadTextMember(value, kColourKey, text) || !ktgeo::detail::SplitInThree(text, parts)) {
    return false;
  }
  // Each part keeps its low eight bits, so 300 reads as 44.
  setRGB(static_cast<unsigned char>(ktgeo::detail::LeadingInteger(parts[0])),
         static_cast<unsigned char>(ktgeo::detail::LeadingInteger(parts[1])),
         static_cast<unsigned char>(ktgeo::detail::LeadingInteger(parts[2])));
  return true;
}

bool CTestPrint_Group::ReadCurves(const Json::Value& value) {
  const Json::Value* items = nullptr;
  if (!ktgeo::detail::FindListMember(value, kCurvesKey, items)) return false;
  for (const Json::Value& item : *items) {
    std::string typeName;
    // The type is needed first because it decides which class to create. A null item, or one
    // without a type, gives empty text and is skipped below; an item that is a number or a string
    // fails the group.
    if (!ktgeo::detail::IsObjectOrNull(item) ||
        !ktgeo::detail::ReadTextMember(item, kCurveTypeKey, typeName)) {
      return false;
    }
    // A type that names no kind is left out; the rest of the group still loads.
    std::unique_ptr<CTestPrint_Curve> curve(CTestPrint_Curve::createNewCurvePtr(typeName));
    if (!curve) continue;
    // The unique_ptr still owns the curve here, so one that fails to read is deleted and not
    // appended.
    if (!curve->unSerializeImp(item)) return false;
    ktgeo::detail::AppendOwned(m_curves, curve.release());
  }
  return true;
}

bool CTestPrint_Group::ReadSubGroups(const Json::Value& value) {
  const Json::Value* items = nullptr;
  if (!ktgeo::detail::FindListMember(value, kGroupsKey, items)) return false;
  for (const Json::Value& item : *items) {
    auto group = std::make_unique<CTestPrint_Group>();
    // The recursion ends at groups whose own list is missing, null or empty. A failure deep down
    // makes each level above answer false, and the partly read sub-group is dropped.
    if (!group->unSerializeImp(item)) return false;
    ktgeo::detail::AppendOwned(m_groups, group.release());
  }
  return true;
}

void CTestPrint_Group::setName(const std::string& name) {
  m_name = name;
}

void CTestPrint_Group::setRGB(unsigned char red, unsigned char green, unsigned char blue) {
  m_red = red;
  m_green = green;
  m_blue = blue;
}

void CTestPrint_Group::getRGB(unsigned char& red, unsigned char& green, unsigned char& blue) const {
  red = m_red;
  green = m_green;
  blue = m_blue;
}

// A curve must have one owner only: appending the same pointer twice, or to two groups, would have
// it deleted twice. The same goes for appendGroup, where a group must not end up inside itself
// either.
void CTestPrint_Group::appendCurve(CTestPrint_Curve* curve) {
  if (curve != nullptr) ktgeo::detail::AppendOwned(m_curves, curve);
}

void CTestPrint_Group::appendGroup(CTestPrint_Group* group) {
  if (group != nullptr) ktgeo::detail::AppendOwned(m_groups, group);
}
