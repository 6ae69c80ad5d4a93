#pragma once

// The readers that the fuzz target drives. An input's first byte, modulo `kReaderCount`, chooses the
// reader; the rest is what that reader is given. The seed generator writes its files in the same layout.
enum class FuzzReader : unsigned char {
  kArchiveValues,  // a sequence of value records, each preceded by one byte that picks its kind
  kPolyline,       // the polyline's own record
  kEntity3d,       // the host's 3D entity record
  kMesh,           // the mesh record
  kScene,          // a scene record, then moved, measured and cut
  kPackets,        // a run of packets
  kParameterMap,   // a detail parameter map
  kJson,           // a debug drawing as JSON text
  kPaths,          // three texts: user root, system root, path
};

constexpr unsigned kReaderCount = 9;

// The value records that `kArchiveValues` picks from, in the order of their selector bytes.
constexpr unsigned kValueKindCount = 24;
