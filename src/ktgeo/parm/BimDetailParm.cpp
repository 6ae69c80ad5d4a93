#include <ktgeo/parm/BimDetailParm.h>

namespace BimDetailParm {

namespace {

constexpr int kBandOfHighKeys = 10'000'000;

// A band holds the keys whose quotient by ten million is `quotient`, and the low keys from `first` to
// `last`.
int IsInBand(int key, int quotient, int first, int last) {
  return (key / kBandOfHighKeys == quotient || (key >= first && key <= last)) ? 1 : 0;
}

}  // namespace

int IsIntergerKey(int key) {
  return IsInBand(key, 1, 2, 10'000);
}

int IsDoubleKey(int key) {
  return IsInBand(key, 2, 10'002, 20'000);
}

int IsXYZKey(int key) {
  return IsInBand(key, 3, 20'002, 30'000);
}

int IsBufKey(int key) {
  return IsInBand(key, 4, 30'002, 40'000);
}

int IsStringKey(int key) {
  return IsInBand(key, 5, 40'002, 50'000);
}

int IsHandleKey(int key) {
  return IsInBand(key, 6, 50'002, 60'000);
}

int IsReferenceKey(int key) {
  return (key / kBandOfHighKeys == 7 || key > 60'001) ? 1 : 0;
}

}  // namespace BimDetailParm
