/*
 * Keeps an owned list of groups and turns it into JSON text and back. Loading checks the text and
 * its root, then has a new group read each array element; saving gathers the groups' values under
 * one root and produces the text last. Both directions follow list order.
 */
#include <ktgeo/debugprint/CTestPrintOpr.h>

#include <memory>
#include <utility>

#include <ktgeo/debugprint/detail/DebugPrintJson.h>
#include <ktgeo/debugprint/detail/OwnedList.h>

CTestPrintOpr::CTestPrintOpr() = default;

CTestPrintOpr::CTestPrintOpr(const CTestPrintOpr& other) {
  try {
    for (const CTestPrint_Group* group : other.m_groups)
      ktgeo::detail::AppendOwned(m_groups, new CTestPrint_Group(*group));
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the groups copied so
    // far are released here.
    Release();
    throw;
  }
}

CTestPrintOpr& CTestPrintOpr::operator=(const CTestPrintOpr& other) {
  if (this != &other) {
    // The copy is complete before the lists are exchanged, so a throw leaves this drawing as it
    // was; the old groups go with `copy`.
    CTestPrintOpr copy(other);
    std::swap(m_groups, copy.m_groups);
  }
  return *this;
}

CTestPrintOpr::~CTestPrintOpr() {
  Release();
}

void CTestPrintOpr::Release() noexcept {
  ktgeo::detail::DeleteAll(m_groups);
}

bool CTestPrintOpr::loadJsonInfo(const std::string& text) {
  if (ktgeo::detail::IsBlankJsonText(text)) return true;
  Json::Value root;
  if (!ktgeo::detail::ParseJsonDocument(text, root)) return false;
  if (!root.isArray() && !root.isNull()) return false;
  try {
    // A null root has no elements, so the loop is passed over and the call answers true.
    for (const Json::Value& item : root) {
      auto group = std::make_unique<CTestPrint_Group>();
      if (!group->unSerializeImp(item)) return false;
      ktgeo::detail::AppendOwned(m_groups, group.release());
    }
  } catch (const Json::Exception&) {
    // The readers test every type before they touch a value; this only keeps the JSON library's own
    // failures inside the call, should one still arise.
    return false;
  }
  return true;
}

bool CTestPrintOpr::saveJsonInfo(std::string& text) {
  Json::Value root;  // stays null for a drawing without groups
  for (const CTestPrint_Group* group : m_groups) {
    Json::Value item;
    if (!group->serializeImp(item)) return false;
    root.append(std::move(item));
  }
  text = ktgeo::detail::WriteJsonDocument(root);
  return true;
}

void CTestPrintOpr::appendGroupInfo(CTestPrint_Group* group) {
  if (group != nullptr) ktgeo::detail::AppendOwned(m_groups, group);
}
