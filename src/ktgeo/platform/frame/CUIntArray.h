#pragma once

#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// A list of unsigned integers.
class CUIntArray : public CArray<UINT, UINT> {
 public:
  using CArray::CArray;
};
