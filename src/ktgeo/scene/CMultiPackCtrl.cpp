#include <ktgeo/scene/CMultiPackCtrl.h>

#include <cstring>
#include <utility>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace {

constexpr char kUnit[] = "MultiPackCtrl";
constexpr unsigned int kJoinedInitialSize = 0x100000;

// A new zeroed payload of `size` bytes, registered; null for an empty payload.
unsigned char* NewPayload(long size) {
  if (size <= 0) return nullptr;
  auto* buffer = new unsigned char[static_cast<size_t>(size)]();
  return CKTMemoryManager::Instance()->AddMemoryInfo(buffer, kUnit, __LINE__);
}

// Tells the user which packet of a transfer is missing and which packets came: the missing number, the
// number of packets received and the transfer's id, then each packet's number and transfer id in
// arrival order. The last packet received is the transfer's last.
template <class PacketGroup>
void ReportGap(const PacketGroup& group, int missing) {
  CString message;
  message.Format(L"pTemSimPackInfo:Num:%d Size:%d PackId;%d", missing, static_cast<int>(group.size()),
                 static_cast<int>(group.back()->GetConnectPackID()));
  for (const auto& packet : group)
    message.AppendFormat(L"\t%d.%d", packet->GetPackNum(), static_cast<int>(packet->GetConnectPackID()));
  AfxMessageBox(message, MB_OK, 0);
}

}  // namespace

CMultiPackCtrl::CSimPackInfo::CSimPackInfo(const CSimPackInfo& other)
    : m_processId(other.m_processId),
      m_connectPackId(other.m_connectPackId),
      m_packNum(other.m_packNum),
      m_size(other.m_size),
      m_end(other.m_end) {
  if (other.m_buffer != nullptr && other.m_size > 0) {
    m_buffer = NewPayload(other.m_size);
    std::memcpy(m_buffer, other.m_buffer, static_cast<size_t>(other.m_size));
  }
}

CMultiPackCtrl::CSimPackInfo& CMultiPackCtrl::CSimPackInfo::operator=(const CSimPackInfo& other) {
  if (this == &other) return *this;
  // The copy is made first, so that a failed allocation leaves this packet as it was.
  CSimPackInfo copy(other);
  FreeBuffer();
  m_processId = copy.m_processId;
  m_connectPackId = copy.m_connectPackId;
  m_packNum = copy.m_packNum;
  m_size = copy.m_size;
  m_end = copy.m_end;
  // The copy's payload, registered when it was made, moves to this packet.
  m_buffer = std::exchange(copy.m_buffer, nullptr);
  copy.m_size = 0;
  return *this;
}

CMultiPackCtrl::CSimPackInfo::~CSimPackInfo() {
  FreeBuffer();
}

void CMultiPackCtrl::CSimPackInfo::FreeBuffer() noexcept {
  if (m_buffer != nullptr) {
    CKTMemoryManager::Instance()->RemoveMemoryInfo(m_buffer, kUnit, __LINE__);
    delete[] m_buffer;
  }
  m_buffer = nullptr;
  m_size = 0;
}

int CMultiPackCtrl::CSimPackInfo::SerializeFrom(const CKTArchive& archive) {
  const unsigned int start = archive.GetCurPos();
  unsigned long processId = 0;
  unsigned long connectPackId = 0;
  int packNum = 0;
  long size = 0;
  if (!archive.ReadData(processId) || !archive.ReadData(connectPackId) || !archive.ReadData(packNum) ||
      !archive.ReadData(size) || size < 0 || static_cast<unsigned long>(size) > archive.GetBytesLeft()) {
    // The payload is checked against the bytes left before anything is allocated for it.
    archive.SeekTo(start);
    return 0;
  }

  unsigned char* payload = NewPayload(size);
  int end = 0;
  const bool complete =
      (size == 0 || archive.ReadData(payload, static_cast<unsigned int>(size))) && archive.ReadData(end);
  if (!complete) {
    if (payload != nullptr) {
      CKTMemoryManager::Instance()->RemoveMemoryInfo(payload, kUnit, __LINE__);
      delete[] payload;
    }
    archive.SeekTo(start);
    return 0;
  }

  FreeBuffer();
  m_processId = processId;
  m_connectPackId = connectPackId;
  m_packNum = packNum;
  m_buffer = payload;
  m_size = size;
  m_end = end;
  return 1;
}

int CMultiPackCtrl::CSimPackInfo::SerializeTo(CKTArchive& archive) {
  archive.AddData(m_processId);
  archive.AddData(m_connectPackId);
  archive.AddData(m_packNum);
  const long size = m_size > 0 ? m_size : 0;
  archive.AddData(size);
  if (size > 0) archive.AddData(m_buffer, static_cast<unsigned int>(size));
  archive.AddData(m_end);
  return 1;
}

void CMultiPackCtrl::CSimPackInfo::AppendBuffer(unsigned char* buffer, long size) {
  m_buffer = buffer;
  m_size = size;
  if (buffer != nullptr) CKTMemoryManager::Instance()->AddMemoryInfo(buffer, kUnit, __LINE__);
}

void CMultiPackCtrl::CSimPackInfo::GetBufferInfo(unsigned char*& buffer, long& size) const noexcept {
  buffer = m_buffer;
  size = m_size;
}

void CMultiPackCtrl::CSimPackInfo::Detach() noexcept {
  if (m_buffer != nullptr) CKTMemoryManager::Instance()->RemoveMemoryInfo(m_buffer, kUnit, __LINE__);
  m_buffer = nullptr;
  m_size = 0;
}

CMultiPackCtrl::~CMultiPackCtrl() = default;

int CMultiPackCtrl::SerializeToArchive(const CKTArchive& packetArchive, CKTArchive*& out) {
  Owned<CSimPackInfo> packet = MakeOwned<CSimPackInfo>(kUnit);
  if (!packet->SerializeFrom(packetArchive)) return 0;

  const TransferKey key(packet->GetProcessID(), packet->GetConnectPackID());
  if (!packet->IsEnd()) {
    m_pending[key].push_back(std::move(packet));
    return 1;
  }

  // The transfer leaves the pending list whether its join succeeds or not.
  PacketGroup group;
  if (auto found = m_pending.find(key); found != m_pending.end()) {
    group = std::move(found->second);
    m_pending.erase(found);
  }
  group.push_back(std::move(packet));
  return JoinTransfer(group, out);
}

int CMultiPackCtrl::JoinTransfer(PacketGroup& group, CKTArchive*& out) {
  const CSimPackInfo& last = *group.back();
  const int lastNumber = last.GetPackNum();

  // Numbers 0 to lastNumber need lastNumber + 1 distinct packets, so a number at or above the group's size
  // is never needed: either it lies past the last number or the transfer has a gap below it. The table
  // is therefore sized by the packets received, never by a number that a packet claims.
  const size_t count = group.size();
  std::vector<const CSimPackInfo*> byNumber(count, nullptr);
  for (const Owned<CSimPackInfo>& packet : group) {
    const int number = packet->GetPackNum();
    if (number >= 0 && static_cast<size_t>(number) < count &&
        byNumber[static_cast<size_t>(number)] == nullptr) {
      byNumber[static_cast<size_t>(number)] = packet.get();
    }
  }

  long long missing = -1;
  for (long long n = 0; n <= lastNumber; ++n) {
    if (static_cast<unsigned long long>(n) >= count || byNumber[static_cast<size_t>(n)] == nullptr) {
      missing = n;
      break;
    }
  }

  if (missing >= 0) {
    ReportGap(group, static_cast<int>(missing));
    out = nullptr;
    return 0;
  }

  Owned<CKTArchive> joined = MakeOwned<CKTArchive>(kUnit, kJoinedInitialSize);
  for (long long n = 0; n <= lastNumber; ++n) {
    unsigned char* payload = nullptr;
    long size = 0;
    byNumber[static_cast<size_t>(n)]->GetBufferInfo(payload, size);
    if (size > 0) joined->AddData(payload, static_cast<unsigned int>(size));
  }
  joined->SeekToStart();
  out = joined.release();
  return 1;
}
