#pragma once

#include <algorithm>

#include <ktgeo/platform/base/CKtArchiveBase.h>

namespace ktgeo::detail {

/// The most elements of `elementBytes` bytes each that the bytes left in `archive` can still hold, and
/// at most `count`: a reader reserves no more than this, so a damaged count never allocates beyond what
/// the stream could fill.
inline unsigned int ReservableCount(const CKtArchiveBase& archive, unsigned long count,
                                    unsigned int elementBytes) {
  return static_cast<unsigned int>(std::min<unsigned long>(count, archive.GetBytesLeft() / elementBytes));
}

}  // namespace ktgeo::detail
