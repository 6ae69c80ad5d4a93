#pragma once

#include <cstddef>
#include <cstdint>

// The basic Windows types and macros that the library's code is written with, for a wide-character
// (Unicode) build. Widths follow 64-bit Windows: DWORD, LONG and ULONG are 32 bits on every platform.

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = unsigned char;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::ptrdiff_t;
using UINT_PTR = std::size_t;

/// The 64-bit integer keyword of the Windows compilers; `unsigned __int64` works as well.
#ifndef __int64
#define __int64 long long
#endif

using WCHAR = wchar_t;
using TCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPVOID = void*;

/// Text literals are wide: `_T("abc")` is `L"abc"`.
#ifndef _T
#define _T(text) L##text
#endif

/// A module handle; the host passes whatever identifies the loaded library (never null once loaded).
using HINSTANCE = void*;
using HMODULE = HINSTANCE;

/// Status codes of the component runtime: negative values are failures.
using HRESULT = std::int32_t;
using SCODE = HRESULT;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
