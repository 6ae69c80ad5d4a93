#pragma once

#include <ktgeo/platform/Export.h>

/// The key bands of detail parameter maps: the band a key falls in decides which value class the archive
/// reader makes for it. Each test answers 1 or 0; q is the key divided by 10,000,000, truncated toward zero.
/// The keys 0, 1, 10,001, 20,001, 30,001, 40,001, 50,001 and 60,001 fall in no band, and the bands overlap
/// above 60,001 (12,000,000 is both an integer and a reference key).
namespace BimDetailParm {

/// q = 1, or 2 <= key <= 10,000.
KTGEO_API int IsIntergerKey(int key);
/// q = 2, or 10,002 <= key <= 20,000.
KTGEO_API int IsDoubleKey(int key);
/// q = 3, or 20,002 <= key <= 30,000.
KTGEO_API int IsXYZKey(int key);
/// q = 4, or 30,002 <= key <= 40,000.
KTGEO_API int IsBufKey(int key);
/// q = 5, or 40,002 <= key <= 50,000.
KTGEO_API int IsStringKey(int key);
/// q = 6, or 50,002 <= key <= 60,000.
KTGEO_API int IsHandleKey(int key);
/// q = 7, or key > 60,001.
KTGEO_API int IsReferenceKey(int key);

}  // namespace BimDetailParm
