#include <ktgeo/debugprint/detail/DebugPrintJson.h>

#include <clocale>
#include <locale>
#include <memory>

#include <ktgeo/platform/base/KtCommonText.h>
#include <ktgeo/platform/base/KtKernelFun.h>
#include <ktgeo/platform/frame/WideNumbers.h>

namespace ktgeo::detail {

namespace {

// The JSON reader decodes numbers through a string stream, which takes the process's global C++ locale:
// under one whose decimal point is ',' every fraction fails to parse. While a guard lives the global
// locale is the classic one. The stand-in is unnamed, so installing it leaves the C locale alone; putting
// a named locale back resets the C locale, which is why that is saved and restored as well.
class ClassicNumberLocaleScope {
 public:
  ClassicNumberLocaleScope() {
    if (std::locale() == std::locale::classic()) return;
    if (const char* cLocale = std::setlocale(LC_ALL, nullptr)) m_savedCLocale = cLocale;
    m_savedLocale = std::locale::global(std::locale(std::locale::classic(), new std::numpunct<char>));
    m_active = true;
  }
  ~ClassicNumberLocaleScope() {
    if (!m_active) return;
    std::locale::global(m_savedLocale);
    if (!m_savedCLocale.empty()) std::setlocale(LC_ALL, m_savedCLocale.c_str());
  }
  ClassicNumberLocaleScope(const ClassicNumberLocaleScope&) = delete;
  ClassicNumberLocaleScope& operator=(const ClassicNumberLocaleScope&) = delete;

 private:
  bool m_active = false;
  std::locale m_savedLocale;
  std::string m_savedCLocale;
};

// The reader's own defaults change between versions, so every setting is given. Comments are allowed
// and collected; anything after the document makes the text fail.
std::unique_ptr<Json::CharReader> MakeReader() {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  builder["allowComments"] = true;
  builder["allowTrailingCommas"] = false;
  builder["strictRoot"] = false;
  builder["allowDroppedNullPlaceholders"] = false;
  builder["allowNumericKeys"] = false;
  builder["allowSingleQuotes"] = false;
  builder["stackLimit"] = kJsonNestingLimit;
  builder["failIfExtra"] = true;
  builder["rejectDupKeys"] = false;
  builder["allowSpecialFloats"] = false;
  builder["skipBom"] = true;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

bool IsJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Looks a member up without the JSON library's checks, which throw for a value that is not an object.
const Json::Value* FindMember(const Json::Value& object, const char* key) {
  if (!object.isObject()) return nullptr;
  return object.find(key, key + std::char_traits<char>::length(key));
}

}  // namespace

bool ParseJsonDocument(const std::string& text, Json::Value& root) {
  const std::unique_ptr<Json::CharReader> reader = MakeReader();
  const ClassicNumberLocaleScope classicNumbers;
  std::string errors;
  try {
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  } catch (const Json::Exception&) {
    // Nesting beyond the stack limit is reported by an exception.
    return false;
  }
}

bool IsBlankJsonText(const std::string& text) {
  for (const char c : text) {
    if (!IsJsonSpace(c)) return false;
  }
  return true;
}

std::string WriteJsonDocument(const Json::Value& root) {
  Json::FastWriter writer;
  return writer.write(root);
}

bool IsObjectOrNull(const Json::Value& value) {
  return value.isObject() || value.isNull();
}

bool ReadTextMember(const Json::Value& object, const char* key, std::string& text) {
  const Json::Value* member = FindMember(object, key);
  if (member == nullptr || member->isNull()) {
    text.clear();
    return true;
  }
  if (!member->isString()) return false;
  text = member->asString();
  return true;
}

bool ReadNumberMember(const Json::Value& object, const char* key, double& number) {
  const Json::Value* member = FindMember(object, key);
  if (member == nullptr || member->isNull()) {
    number = 0.0;
    return true;
  }
  if (!member->isNumeric()) return false;
  number = member->asDouble();
  return true;
}

bool FindListMember(const Json::Value& object, const char* key, const Json::Value*& list) {
  static const Json::Value kNoElements;
  const Json::Value* member = FindMember(object, key);
  if (member == nullptr || member->isNull()) {
    list = &kNoElements;
    return true;
  }
  if (!member->isArray()) return false;
  list = member;
  return true;
}

bool SplitInThree(const std::string& text, std::vector<std::string>& parts) {
  KtKernel::Fun::stringSplit2Vector(text, ",", parts);
  return parts.size() == 3;
}

int LeadingInteger(const std::string& text) {
  return _wtoi(ktcommon::CStr(text));
}

double LeadingNumber(const std::string& text) {
  return _wtof(ktcommon::CStr(text));
}

std::string PointText(const OdGePoint3d& point) {
  return ktcommon::format_A("%f,%f,%f", point.x, point.y, point.z);
}

bool ReadPointText(const std::string& text, OdGePoint3d& point) {
  std::vector<std::string> parts;
  if (!SplitInThree(text, parts)) return false;
  point.set(LeadingNumber(parts[0]), LeadingNumber(parts[1]), LeadingNumber(parts[2]));
  return true;
}

}  // namespace ktgeo::detail
