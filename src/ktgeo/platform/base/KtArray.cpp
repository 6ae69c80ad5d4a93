#include <ktgeo/platform/base/KtArray.h>

#include <new>

#include <ktgeo/platform/frame/AfxExceptions.h>

// A bad index is the same error as in the frame's arrays, so one handler serves both.
void KtArrayThrowInvalidIndex() {
  AfxThrowInvalidArgException();
}

void KtArrayThrowTooLarge() {
  throw std::bad_alloc();
}
