// Writes the fuzz target's seed corpus with the library's own writers: one small valid input per reader,
// each a reader byte followed by the record. Usage: ktgeo_fuzz_seeds <folder>

#include <cstdio>
#include <string>

#include <ktgeo/core/archive/CKT3dEntData.h>
#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/debugprint/CTestPrintOpr.h>
#include <ktgeo/debugprint/CTestPrint_Curve.h>
#include <ktgeo/debugprint/CTestPrint_Group.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/parm/CBim_DetailParmMap.h>
#include <ktgeo/platform/base/CParm.h>
#include <ktgeo/platform/base/DataSet.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/CMultiPackCtrl.h>
#include <ktgeo/scene/CSimEntDataInfo.h>

#include "FuzzReader.h"

namespace {

// Creates or overwrites the file. The folder must exist already, since fopen makes none, and a
// missing one gives false.
bool WriteSeed(const std::string& folder, const char* name, FuzzReader reader, const void* data,
               std::size_t size) {
  const std::string path = folder + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const auto selector = static_cast<unsigned char>(reader);
  const bool written =
      std::fwrite(&selector, 1, 1, file) == 1 && (size == 0 || std::fwrite(data, 1, size, file) == size);
  // fclose comes first in the condition so that the file is closed even after a failed write. It
  // also flushes the buffer, so a full disk that shows up only here still counts as a failure.
  return std::fclose(file) == 0 && written;
}

bool WriteSeed(const std::string& folder, const char* name, FuzzReader reader, const CKTArchive& ar) {
  return WriteSeed(folder, name, reader, ar.GetData(), ar.GetDataLen());
}

// The corners of a 1000 x 600 x 300 box, and its six faces in shell form.
OdArray<OdGePoint3d> BoxPoints() {
  OdArray<OdGePoint3d> points;
  // The bits of the corner number choose the coordinates: bit 0 x, bit 1 y, bit 2 z. Corner 5 is
  // binary 101 and becomes (1000, 0, 300). BoxFaces relies on this numbering.
  for (int corner = 0; corner < 8; ++corner)
    points.append(OdGePoint3d(corner & 1 ? 1000.0 : 0.0, corner & 2 ? 600.0 : 0.0, corner & 4 ? 300.0 : 0.0));
  return points;
}

KtArray<long> BoxFaces() {
  // Each row goes around its face counter-clockwise as seen from outside the box. The top, 4 5 7
  // 6, runs (0,0), (1000,0), (1000,600), (0,600) at z 300, so its normal points up; reversing a
  // row would turn that face inward.
  const long faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  KtArray<long> list;
  for (const auto& face : faces) {
    // The corner count precedes the indices of each face, so the list has 6 x 5 = 30 entries and
    // starts 4, 0, 2, 3, 1.
    list.Add(4);
    for (long index : face)
      list.Add(index);
  }
  return list;
}

KtDbPLine RoomOutline() {
  KtDbPLine polyline;
  polyline.addVertexAt(0, OdGePoint3d(0.0, 0.0, 0.0), 0.0);
  polyline.addVertexAt(1, OdGePoint3d(4000.0, 0.0, 0.0), 0.5);
  polyline.addVertexAt(2, OdGePoint3d(4000.0, 3000.0, 0.0), 0.0);
  polyline.addVertexAt(3, OdGePoint3d(0.0, 3000.0, 0.0), 0.0);
  polyline.setClosed(1);
  return polyline;
}

CKTArchive ValueRecords() {
  CKTArchive ar;
  // Taking an unsigned char gives every tag that type; a bare literal such as 4 would reach
  // AddData as an int. The comma operator in the lines below runs its left side first, so a tag
  // precedes its value.
  auto kind = [&ar](unsigned char value) { ar.AddData(value); };
  kind(0), ar.AddData(OdGePoint3d(100.0, 200.0, 300.0));
  kind(4), ar.AddData(OdGeMatrix2d());
  kind(5), ar.AddData(OdGeMatrix3d::translation(OdGeVector3d(500.0, 0.0, 0.0)));
  kind(6), ar.AddData(OdGePlane(OdGePoint3d(0.0, 0.0, 100.0), OdGeVector3d(0.0, 0.0, 1.0)));
  OdArray<double> numbers;
  numbers.append(1.5), numbers.append(-2.0);
  kind(8), ar.AddData(numbers);
  kind(11), ar.AddData(BoxPoints());
  // The value needs 45 bits, so both halves of a 64-bit handle are nonzero in the record.
  kind(13), ar.AddData(CKtDbHandle(0x1234ABCD5678ull));
  CGeBorderArray borders;
  // The second edge runs back from the end of the first to its start, so the two close a loop and
  // the same list can also serve the record of kind 17.
  borders.Add(CGeBorder(OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(1000.0, 0.0, 0.0), 0.0));
  borders.Add(CGeBorder(OdGePoint3d(1000.0, 0.0, 0.0), OdGePoint3d(0.0, 0.0, 0.0), 1.0));
  kind(15), ar.AddData(borders[0]);
  kind(16), ar.AddData(borders);
  kind(17), ar.AddData(borders);  // a loop has the form of an edge list
  kind(18), ar.AddData(RoomOutline());
  CParms parms;
  parms.Add(CParm(CString("width"), CString("240")));
  kind(19), ar.AddData(parms.GetAt(0));
  kind(20), ar.AddData(parms);
  NDataModelDataSet dataSet(CString("rooms"));
  dataSet.GetDataSetBuffer().AddRow({CString("kitchen"), CString("12.5")});
  kind(21), ar.AddData(&dataSet);
  CStringArray texts;
  texts.Add(CString("wall")), texts.Add(CString("slab"));
  kind(22), ar.AddData(texts);
  kind(23), ar.AddDataUTF8(CString("Raum"));
  return ar;
}

CKTArchive SceneRecord() {
  CKTArchive ar;
  ar.AddData(static_cast<unsigned char>(0));  // the mesh layout without UVs
  CSimEntDataInfo scene;
  scene.SetVersion(CEntDataInfo_Base::VersionID_End3d);
  OdArray<OdGePoint3d> points = BoxPoints();
  KtArray<long> faces = BoxFaces();
  KtArray<float> uvs;
  scene.SetEntInfo(scene.GetEntDataBaseInfo(), points, faces, uvs);
  scene.SerializeTo(ar);
  return ar;
}

CKTArchive Packets() {
  CKTArchive ar;
  const char payload[] = "payload of a transfer in two packets";
  for (int number = 0; number < 2; ++number) {
    CMultiPackCtrl::CSimPackInfo packet;
    packet.SetProcessID(7);
    packet.SetConnectPackID(3);
    packet.SetPackNum(number);
    // The text has 36 characters and a terminating zero, so sizeof is 37 and each half is 18
    // bytes: packet 0 takes characters 0 to 17, packet 1 takes 18 to 35, and the terminator is
    // left out.
    const long size = sizeof(payload) / 2;
    auto* bytes = new unsigned char[size];
    for (long i = 0; i < size; ++i)
      bytes[i] = static_cast<unsigned char>(payload[number * size + i]);
    packet.AppendBuffer(bytes, size);
    if (number == 1) packet.SetEnd();
    packet.SerializeTo(ar);
  }
  return ar;
}

CKTArchive ParameterMap() {
  CBim_DetailParmMap map;
  map.AddIntValue(1, 240);
  map.AddDoubleValue(2, 3000.0);
  map.AddXYZValue(3, OdGePoint3d(100.0, 200.0, 0.0));
  map.AddStringValue(4, CString("C30"));
  CKTArchive ar;
  map.SerializeImp(ar);
  return ar;
}

std::string Drawing() {
  CTestPrintOpr drawing;
  auto* group = new CTestPrint_Group;
  group->setName("walls");
  group->setRGB(255, 0, 0);
  auto* edge = new CTestPrint_Border;
  edge->setBorder(CGeBorder(OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(1000.0, 0.0, 0.0), 0.5));
  group->appendCurve(edge);
  auto* polygon = new CTestPrint_Polygon;
  polygon->appendPtArr(BoxPoints());
  group->appendCurve(polygon);
  drawing.appendGroupInfo(group);
  std::string text;
  // Saved only once the group with its two curves is in the drawing. The text is a string of its
  // own and outlives the drawing, which is destroyed on return.
  drawing.saveJsonInfo(text);
  return text;
}

CKTArchive Paths() {
  CKTArchive ar;
  ar.AddData(CString("D:\\Projects"));
  ar.AddData(CString("C:\\Sys"));
  // This path lies below the second one and not below the first, so the seed holds one folder that
  // matches and one that does not.
  ar.AddData(CString("C:\\Sys\\Tex\\a.png"));
  return ar;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for a wrong call, 1 when a seed could not be written, 0 when all were.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];

  CKTArchive polyline;
  RoomOutline().AddData(polyline);
  CKTArchive entity;
  CKT3dEntData entityData;
  OdArray<int> codes;
  codes.append(1), codes.append(2);
  OdArray<OdGePoint3d> entityPoints = BoxPoints();
  // Cut from eight points to two so that there is one point for each of the two codes.
  entityPoints.resize(2);
  entityData.Set3dEntInfo(entityPoints, codes);
  entityData.SetColorIndex(3);
  entityData.SerializeTo(entity);
  CKTArchive mesh;
  Ent3dData meshData;
  meshData.points = BoxPoints();
  meshData.faceList = BoxFaces();
  for (int i = 0; i < 8; ++i)
    meshData.pointFlags.Add(true);
  meshData.SerializeImp(mesh);
  const std::string drawing = Drawing();

  // The chain stops at the first seed that fails; the files written before it stay in the folder.
  const bool written = WriteSeed(folder, "values", FuzzReader::kArchiveValues, ValueRecords()) &&
                       WriteSeed(folder, "polyline", FuzzReader::kPolyline, polyline) &&
                       WriteSeed(folder, "entity3d", FuzzReader::kEntity3d, entity) &&
                       WriteSeed(folder, "mesh", FuzzReader::kMesh, mesh) &&
                       WriteSeed(folder, "scene", FuzzReader::kScene, SceneRecord()) &&
                       WriteSeed(folder, "packets", FuzzReader::kPackets, Packets()) &&
                       WriteSeed(folder, "parameters", FuzzReader::kParameterMap, ParameterMap()) &&
                       WriteSeed(folder, "drawing", FuzzReader::kJson, drawing.data(), drawing.size()) &&
                       WriteSeed(folder, "paths", FuzzReader::kPaths, Paths());
  if (!written) {
    std::fprintf(stderr, "could not write the seeds to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
