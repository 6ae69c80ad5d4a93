#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include <ktgeo/platform/kit/OdGePoint3d.h>

// The JSON side of the debug print: the document parser and writer and the typed member readers. Only the
// debug print's sources include this header, so hosts never need the JSON library's headers.
namespace ktgeo::detail {

/// Deepest nesting of arrays and objects that the parser accepts.
inline constexpr int kJsonNestingLimit = 1000;

/// Parses `text` as exactly one JSON document (comments allowed, nothing but white space and comments
/// after it) into `root`. False for any other text or for nesting deeper than `kJsonNestingLimit`; no
/// exception of the JSON library leaves it. Independent of the process's locale.
bool ParseJsonDocument(const std::string& text, Json::Value& root);

/// True when `text` holds nothing but JSON white space.
bool IsBlankJsonText(const std::string& text);

/// The compact JSON text of `root`, ended by a line feed.
std::string WriteJsonDocument(const Json::Value& root);

/// True for an object or null (null reads as an object without members).
bool IsObjectOrNull(const Json::Value& value);

/// Reads the text member `key` of an object or null `object`: a string gives its bytes, a missing or
/// null member the empty text. False, `text` untouched, for a member of another type.
bool ReadTextMember(const Json::Value& object, const char* key, std::string& text);

/// Reads the number member `key`: a number gives its value, a missing or null member 0. False, `number`
/// untouched, for a member of another type.
bool ReadNumberMember(const Json::Value& object, const char* key, double& number);

/// Finds the list member `key`: an array gives itself, a missing or null member the null value, which
/// has no elements. False for a member of another type.
bool FindListMember(const Json::Value& object, const char* key, const Json::Value*& list);

/// Splits `text` at "," into `parts` (empty parts kept); true when there are exactly three.
bool SplitInThree(const std::string& text, std::vector<std::string>& parts);

/// The decimal integer at the start of `text` after white space, as C's atoi reads it but whatever the
/// locale; 0 without one, INT_MIN or INT_MAX beyond the range of int.
int LeadingInteger(const std::string& text);

/// The decimal number at the start of `text` after white space, as C's atof reads it but whatever the
/// locale; 0 without one.
double LeadingNumber(const std::string& text);

/// "x,y,z", each number with six decimals.
std::string PointText(const OdGePoint3d& point);

/// Reads a point text of exactly three parts split at ","; each part is read as a decimal number from
/// its start (0 when it has none). False, `point` untouched, for any other count of parts.
bool ReadPointText(const std::string& text, OdGePoint3d& point);

}  // namespace ktgeo::detail
