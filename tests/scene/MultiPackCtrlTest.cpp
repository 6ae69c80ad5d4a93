/*
 * Feeds numbered packets to CMultiPackCtrl and checks the archives, answers and message boxes that
 * come out. A PacketSpec becomes a serialized packet in PacketArchive, goes through
 * Receiver::Send, and a finished transfer ends up in m_joined. The packet with the end flag
 * triggers the join, so the tests control the outcome by choosing what arrives before it. Tests
 * that count live registrations create the counter before the objects under test and read it after
 * their scope has closed, because the Receiver frees the joined archives only in its destructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/platform/frame/MessageBox.h>
#include <ktgeo/scene/CMultiPackCtrl.h>

#include "LiveRegistrations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Packet = CMultiPackCtrl::CSimPackInfo;

// The tests fill this by position, as in {1, 1, 5, {50}, false}. The two ids have the same type,
// so swapping them would compile and quietly change which transfer a packet belongs to.
struct PacketSpec {
  unsigned long processId;
  unsigned long connectId;
  int number;
  Bytes payload;
  bool last;
};

// The packet archive that a sender would build for `plan`.
CKTArchive PacketArchive(const PacketSpec& plan) {
  Packet packet;
  packet.SetProcessID(plan.processId);
  packet.SetConnectPackID(plan.connectId);
  packet.SetPackNum(plan.number);
  if (!plan.payload.empty()) {
    // The buffer is not freed here because the packet holds it after AppendBuffer. It comes from
    // new[] to match the delete[] that a caller uses after Detach.
    auto* buffer = new unsigned char[plan.payload.size()];
    std::memcpy(buffer, plan.payload.data(), plan.payload.size());
    packet.AppendBuffer(buffer, static_cast<long>(plan.payload.size()));
  }
  if (plan.last) packet.SetEnd();
  CKTArchive archive;
  packet.SerializeTo(archive);
  // Writing moves the position to the end, so the archive is rewound for the receiver to read from
  // the first byte.
  archive.SeekToStart();
  return archive;
}

// Takes the whole content whatever the read position is, so an archive that was partly read still
// compares in full.
Bytes BytesOf(const CKTArchive& archive) {
  return Bytes(archive.GetData(), archive.GetData() + archive.GetDataLen());
}

// Feeds packets to a controller and keeps what it hands out, together with the message boxes shown.
class Receiver {
 public:
  Receiver()
      : m_boxes([this](const wchar_t* text, UINT, UINT) {
          // The handler captures `this`, so a Receiver must stay where it was built. It answers
          // IDOK at once, and the text is kept for the test to compare.
          m_messages.emplace_back(text);
          return IDOK;
        }) {}
  // Joined archives belong to the Receiver. Until this has run they still count as live
  // registrations.
  ~Receiver() {
    for (CKTArchive* archive : m_joined)
      DeleteRegistered(archive, "test");
  }

  // The controller's answer; a joined archive is kept in `joined`.
  int Send(const PacketSpec& plan) {
    // Starting from null makes a non-null `out` the sign of a join. The answer alone cannot tell,
    // since 1 is returned both for a packet that is merely queued and for one that completes its
    // transfer.
    CKTArchive* out = nullptr;
    const int result = m_control.SerializeToArchive(PacketArchive(plan), out);
    if (out != nullptr) m_joined.push_back(out);
    return result;
  }

  CMultiPackCtrl m_control;
  std::vector<CKTArchive*> m_joined;
  std::vector<std::wstring> m_messages;

 private:
  // Declared last, so it is built after m_messages and destroyed before it; the handler therefore
  // has a live vector to write to for as long as it is installed.
  MessageBoxHandlerScope m_boxes;
};

// The same size and seed give the same bytes on each run; only the low 8 bits of each draw are
// kept.
Bytes Pattern(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (unsigned char& byte : bytes)
    byte = static_cast<unsigned char>(random());
  return bytes;
}

// `payload` cut into pieces of 1 to `maxPiece` bytes (and an empty one now and then), numbered from 0;
// the last piece carries the end flag.
std::vector<PacketSpec> CutIntoPackets(unsigned long processId, unsigned long connectId, const Bytes& payload,
                                       size_t maxPiece, std::mt19937& random) {
  std::vector<PacketSpec> packets;
  size_t at = 0;
  int number = 0;
  while (at < payload.size()) {
    // With maxPiece 64 the draw is 0 to 64, clipped to what is left. A draw of 0 uses up a number
    // without moving `at`, so maxPiece must be at least 1 or the loop would not end. The final
    // piece is never empty, because only a non-empty one can bring `at` to the end.
    const size_t piece = std::min(payload.size() - at, random() % (maxPiece + 1));
    packets.push_back(
        {processId, connectId, number++,
         Bytes(payload.begin() + static_cast<long>(at), payload.begin() + static_cast<long>(at + piece)),
         false});
    at += piece;
  }
  // An empty payload skips the loop, yet back() below needs an element, and a transfer needs a
  // packet to carry its end flag.
  if (packets.empty()) packets.push_back({processId, connectId, 0, {}, false});
  packets.back().last = true;
  return packets;
}

TEST(MultiPackCtrl, ShuffledInterleavedTransfersRebuildTheirBytes) {
  LiveRegistrations live;
  std::mt19937 random(20261229);
  // Two transfers share a connection id but come from different processes.
  const std::vector<std::pair<unsigned long, unsigned long>> transfers = {{11, 7}, {12, 7}, {11, 8}, {0, 0}};
  std::vector<Bytes> payloads;
  std::vector<PacketSpec> stream;
  std::vector<PacketSpec> lasts;
  for (size_t t = 0; t < transfers.size(); ++t) {
    // Sizes are 1000, 1977, 2954 and 3931 bytes with seeds 0 to 3, so bytes joined into the wrong
    // transfer show up in the comparison.
    payloads.push_back(Pattern(1000 + 977 * t, static_cast<unsigned>(t)));
    std::vector<PacketSpec> packets =
        CutIntoPackets(transfers[t].first, transfers[t].second, payloads.back(), 64, random);
    // The final packets are held back from the shuffle: one that overtook its transfer's other
    // packets would be treated as a gap.
    lasts.push_back(packets.back());
    packets.pop_back();
    stream.insert(stream.end(), packets.begin(), packets.end());
  }
  std::shuffle(stream.begin(), stream.end(), random);
  {
    Receiver receiver;
    for (const PacketSpec& plan : stream)
      ASSERT_EQ(receiver.Send(plan), 1);
    ASSERT_TRUE(receiver.m_joined.empty());
    for (size_t t = 0; t < lasts.size(); ++t) {
      SCOPED_TRACE(t);
      ASSERT_EQ(receiver.Send(lasts[t]), 1);
      // One archive per final packet, handed out by that very call, so the newest entry belongs to
      // transfer t.
      ASSERT_EQ(receiver.m_joined.size(), t + 1);
      const CKTArchive& joined = *receiver.m_joined.back();
      EXPECT_EQ(BytesOf(joined), payloads[t]);
      EXPECT_EQ(joined.GetCurPos(), 0u);
    }
    EXPECT_TRUE(receiver.m_messages.empty());

    // The transfers are no longer pending: a new single packet of one of them joins alone.
    ASSERT_EQ(receiver.Send({11, 7, 0, {1, 2, 3}, true}), 1);
    EXPECT_EQ(BytesOf(*receiver.m_joined.back()), (Bytes{1, 2, 3}));
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(MultiPackCtrl, JoinTimeGrowsLinearlyWithThePackets) {
  // A pass over the pending packets for each arrival would take minutes here.
  constexpr int kPackets = 100000;
  std::mt19937 random(7);
  std::vector<PacketSpec> stream;
  Bytes expected;
  for (int n = 0; n < kPackets; ++n) {
    // Spreads the packets over 1000 connections with 100 one-byte packets each. For n = 42007 this
    // gives connection 7, packet 42 and the byte 42007 mod 256 = 23.
    const unsigned long connectId = static_cast<unsigned long>(n % 1000);
    stream.push_back(
        {3, connectId, n / 1000, {static_cast<unsigned char>(n)}, n / 1000 == kPackets / 1000 - 1});
  }
  std::vector<PacketSpec> lasts;
  std::vector<PacketSpec> others;
  // The final packets keep their order, connection 0 to 999, and are not shuffled. That is why
  // m_joined[c] can be checked as connection c below.
  for (const PacketSpec& plan : stream)
    (plan.last ? lasts : others).push_back(plan);
  std::shuffle(others.begin(), others.end(), random);

  const auto start = std::chrono::steady_clock::now();
  Receiver receiver;
  for (const PacketSpec& plan : others)
    ASSERT_EQ(receiver.Send(plan), 1);
  for (const PacketSpec& plan : lasts)
    ASSERT_EQ(receiver.Send(plan), 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(receiver.m_joined.size(), 1000u);
  for (size_t c = 0; c < receiver.m_joined.size(); ++c) {
    const Bytes joined = BytesOf(*receiver.m_joined[c]);
    ASSERT_EQ(joined.size(), static_cast<size_t>(kPackets / 1000));
    for (size_t n = 0; n < joined.size(); ++n) {
      // Rebuilds the byte from its place: connection 7, packet 42 gives 42 * 1000 + 7 = 42007,
      // whose low byte is 23 again.
      ASSERT_EQ(joined[n], static_cast<unsigned char>(n * 1000 + c));
    }
  }
  EXPECT_LT(seconds, 60.0);
}

TEST(MultiPackCtrl, DuplicatesAndNumbersPastTheLastPacket) {
  Receiver receiver;
  // The first packet 1 to arrive is joined; packet 5 lies past the last packet (1) and is dropped.
  EXPECT_EQ(receiver.Send({1, 1, 1, {10}, false}), 1);
  EXPECT_EQ(receiver.Send({1, 1, 5, {50}, false}), 1);
  EXPECT_EQ(receiver.Send({1, 1, 1, {11}, false}), 1);
  EXPECT_EQ(receiver.Send({1, 1, 0, {0}, false}), 1);
  // This is the third packet numbered 1. Its payload 12 loses to the 10 that came first, but its
  // end flag still counts and sets the range to 0..1, hence {0, 10}.
  EXPECT_EQ(receiver.Send({1, 1, 1, {12}, true}), 1);
  ASSERT_EQ(receiver.m_joined.size(), 1u);
  EXPECT_EQ(BytesOf(*receiver.m_joined[0]), (Bytes{0, 10}));
  EXPECT_TRUE(receiver.m_messages.empty());

  // A last packet numbered below 0 gives an empty archive.
  EXPECT_EQ(receiver.Send({1, 2, -1, {9}, true}), 1);
  ASSERT_EQ(receiver.m_joined.size(), 2u);
  EXPECT_EQ(receiver.m_joined[1]->GetDataLen(), 0u);
}

TEST(MultiPackCtrl, AGapDropsTheTransferWithAMessage) {
  LiveRegistrations live;
  {
    Receiver receiver;
    EXPECT_EQ(receiver.Send({4, 9, 0, {1}, false}), 1);
    CKTArchive sentinel;
    CKTArchive* out = &sentinel;
    // `out` enters non-null to show that a gap clears it. A damaged packet also answers 0 but
    // leaves `out` as it was, so the two failures can be told apart.
    EXPECT_EQ(receiver.m_control.SerializeToArchive(PacketArchive({4, 9, 2, {3}, true}), out), 0);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(receiver.m_messages.size(), 1u);
    // Num is the first number not found (0 is there, 1 is not) and Size counts the pending packets
    // with the last one included. Each entry after the connection id is number.connection, so 2.9
    // is packet 2 of connection 9.
    EXPECT_EQ(receiver.m_messages[0], L"pTemSimPackInfo:Num:1 Size:2 PackId;9\t0.9\t2.9");

    // A last packet that arrives before the others is a gap too; the later packets start afresh.
    EXPECT_EQ(receiver.Send({4, 9, 1, {2}, true}), 0);
    EXPECT_EQ(receiver.m_messages.back(), L"pTemSimPackInfo:Num:0 Size:1 PackId;9\t1.9");
    EXPECT_EQ(receiver.Send({4, 9, 0, {1}, false}), 1);
    EXPECT_EQ(receiver.Send({4, 9, 1, {2}, true}), 1);
    ASSERT_EQ(receiver.m_joined.size(), 1u);
    EXPECT_EQ(BytesOf(*receiver.m_joined[0]), (Bytes{1, 2}));

    // A huge number claimed by the last packet costs nothing: the gap is found at the first hole.
    EXPECT_EQ(receiver.Send({4, 10, INT_MAX, {}, true}), 0);
    EXPECT_EQ(receiver.m_messages.back(), L"pTemSimPackInfo:Num:0 Size:1 PackId;10\t2147483647.10");
  }
  EXPECT_EQ(live.Count(), 0);
}

// A cut or damaged packet answers 0, leaves `out` alone and queues nothing, so the transfer still joins
// from its good packets.
TEST(MultiPackCtrl, CutOrDamagedPacketsAreRefused) {
  LiveRegistrations live;
  {
    Receiver receiver;
    const Bytes whole = BytesOf(PacketArchive({5, 6, 0, {1, 2, 3, 4}, true}));
    std::vector<Bytes> damaged;
    for (size_t length = 0; length < whole.size(); ++length)
      damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(length));
    // The 4-byte payload size sits at offset 12, after the two ids and the number. The values are
    // a negative size, a huge one, and 5, one more than the 4 payload bytes.
    for (const long size : {-1L, static_cast<long>(INT_MAX), 5L}) {
      Bytes bytes = whole;
      const auto size4 = static_cast<int>(size);
      std::memcpy(bytes.data() + 12, &size4, 4);
      damaged.push_back(bytes);
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
      SCOPED_TRACE(i);
      CKTArchive archive;
      if (!damaged[i].empty())
        archive.AddData(damaged[i].data(), static_cast<unsigned int>(damaged[i].size()));
      CKTArchive sentinel;
      CKTArchive* out = &sentinel;
      EXPECT_EQ(receiver.m_control.SerializeToArchive(archive, out), 0);
      EXPECT_EQ(out, &sentinel);
      EXPECT_EQ(archive.GetCurPos(), 0u);
    }
    EXPECT_TRUE(receiver.m_messages.empty());
    // Had a damaged form of packet 0 been queued, its payload would win here as the first to
    // arrive, and the result would not be {8}.
    EXPECT_EQ(receiver.Send({5, 6, 0, {8}, true}), 1);
    ASSERT_EQ(receiver.m_joined.size(), 1u);
    EXPECT_EQ(BytesOf(*receiver.m_joined[0]), (Bytes{8}));
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(MultiPackCtrl, PacketCopiesOwnTheirPayload) {
  LiveRegistrations live;
  {
    const CKTArchive form = PacketArchive({21, 22, 3, {7, 8, 9}, true});
    Packet read;
    ASSERT_EQ(read.SerializeFrom(form), 1);
    EXPECT_EQ(read.GetProcessID(), 21u);
    EXPECT_EQ(read.GetConnectPackID(), 22u);
    EXPECT_EQ(read.GetPackNum(), 3);
    EXPECT_EQ(read.IsEnd(), 1);

    Packet copy(read);
    Packet assigned;
    assigned = copy;
    const Packet& alias = assigned;
    // Self-assignment through the alias: an operator that freed its own buffer before copying
    // would lose the payload here.
    assigned = alias;
    const Packet* packets[] = {&read, &copy, &assigned};
    unsigned char* first = nullptr;
    long size = 0;
    read.GetBufferInfo(first, size);
    for (const Packet* packet : packets) {
      unsigned char* buffer = nullptr;
      long length = 0;
      packet->GetBufferInfo(buffer, length);
      ASSERT_EQ(length, 3);
      EXPECT_EQ(Bytes(buffer, buffer + length), (Bytes{7, 8, 9}));
      if (packet != &read) {
        EXPECT_NE(buffer, first);
      }
    }
    CKTArchive again;
    assigned.SerializeTo(again);
    EXPECT_EQ(BytesOf(again), BytesOf(form));

    // After Detach the payload is the caller's, who frees it.
    unsigned char* detached = nullptr;
    // The pointer must be fetched before Detach, since afterwards the packet reports null and
    // length 0 and the buffer could no longer be reached.
    copy.GetBufferInfo(detached, size);
    copy.Detach();
    copy.GetBufferInfo(first, size);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(size, 0);
    delete[] detached;
  }
  EXPECT_EQ(live.Count(), 0);
}

}  // namespace
