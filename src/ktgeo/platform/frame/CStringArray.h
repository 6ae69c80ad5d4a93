#pragma once

#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CString.h>

/// A list of texts; `Add` also takes a wide or UTF-8 character pointer.
class CStringArray : public CArray<CString, const CString&> {
 public:
  using CArray::CArray;
};
