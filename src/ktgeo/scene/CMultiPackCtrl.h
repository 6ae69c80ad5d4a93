#pragma once

#include <map>
#include <utility>
#include <vector>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/Owned.h>

/// Joins archives that arrive cut into numbered packets. Packets of one transfer, identified by the
/// sender's process id and a connection id, may arrive in any order and interleaved with other transfers;
/// when the last packet of a transfer arrives, the payloads are joined in packet-number order into one
/// new archive. Used from one thread at a time.
class KTGEO_API CMultiPackCtrl {
 public:
  /// One packet: its transfer, its number within the transfer, its payload and whether it is the last.
  class KTGEO_API CSimPackInfo {
   public:
    /// All fields 0, no payload.
    CSimPackInfo() noexcept = default;
    /// Copies the ids, number, last-packet flag and size, and the payload into a new buffer owned by
    /// the copy.
    CSimPackInfo(const CSimPackInfo& other);
    /// As the copy constructor; the payload held before is freed.
    CSimPackInfo& operator=(const CSimPackInfo& other);
    /// Frees the payload.
    virtual ~CSimPackInfo();

    /// Reads the packet form (process id, connection id, number, size, payload, last-packet flag) from
    /// the read position. Answers 0 on a cut or damaged packet (a field missing, a negative size or a
    /// size beyond the bytes left); the packet and the read position are then unchanged. On success the
    /// payload read replaces the one held before (which is freed) and the answer is 1.
    virtual int SerializeFrom(const CKTArchive& archive);
    /// Appends the packet form; 1.
    virtual int SerializeTo(CKTArchive& archive);

    void SetProcessID(unsigned long id) noexcept { m_processId = id; }
    unsigned long GetProcessID() const noexcept { return m_processId; }
    void SetConnectPackID(unsigned long id) noexcept { m_connectPackId = id; }
    unsigned long GetConnectPackID() const noexcept { return m_connectPackId; }
    void SetPackNum(int number) noexcept { m_packNum = number; }
    int GetPackNum() const noexcept { return m_packNum; }
    /// Marks the packet as the last of its transfer.
    void SetEnd() noexcept { m_end = 1; }
    /// 1 for the last packet of a transfer, else 0.
    int IsEnd() const noexcept { return m_end == 1 ? 1 : 0; }

    /// Takes `buffer` (`size` bytes, created with `new[]`) as the payload, without copying: the packet
    /// frees it from now on. A payload held before is not freed, so call it on a packet without one (a
    /// new packet, or one after `Detach`).
    void AppendBuffer(unsigned char* buffer, long size);
    /// The payload and its size; the packet keeps owning the payload.
    void GetBufferInfo(unsigned char*& buffer, long& size) const noexcept;
    /// Forgets the payload without freeing it (no payload, size 0): the caller owns it now and frees it
    /// with `delete[]`.
    void Detach() noexcept;

   private:
    void FreeBuffer() noexcept;

    unsigned long m_processId = 0;
    unsigned long m_connectPackId = 0;
    int m_packNum = 0;
    unsigned char* m_buffer = nullptr;
    long m_size = 0;
    int m_end = 0;
  };

  /// No pending transfer.
  CMultiPackCtrl() = default;
  /// Frees every pending packet.
  virtual ~CMultiPackCtrl();
  CMultiPackCtrl(const CMultiPackCtrl&) = delete;
  CMultiPackCtrl& operator=(const CMultiPackCtrl&) = delete;

  /// Reads one packet from `packetArchive` at its read position and queues it with its transfer.
  ///
  /// A packet that is not the last answers 1 and leaves `out` alone. The last packet ends its transfer:
  /// the payloads numbered 0 up to the last packet's number (the first to arrive of each number; higher
  /// numbers are dropped) are joined into a new archive, rewound, stored in `out` and owned by the caller
  /// from then on, and the answer is 1. When a number is missing, a message box lists the transfer's
  /// packets, every packet of the transfer is dropped, `out` becomes null and the answer is 0. Either way
  /// the transfer is no longer pending. A cut or damaged packet answers 0, queues nothing and leaves
  /// `out` alone. Set `out` to null before the call. The joined archive is registered with the memory
  /// manager; the caller unregisters and deletes it.
  int SerializeToArchive(const CKTArchive& packetArchive, CKTArchive*& out);

 private:
  using TransferKey = std::pair<unsigned long, unsigned long>;
  using PacketGroup = std::vector<Owned<CSimPackInfo>>;

  static int JoinTransfer(PacketGroup& group, CKTArchive*& out);

  // The pending transfers by (process id, connection id), each holding its packets in arrival order.
  std::map<TransferKey, PacketGroup> m_pending;
};
