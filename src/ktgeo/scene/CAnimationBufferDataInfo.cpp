/*
 * Holds the data of one animation segment and moves it to and from a binary archive. SerializeTo
 * writes the fields in a fixed order and SerializeFrom reads them back in that same order, so a
 * change to one needs the matching change in the other. The fields up to the cut vector are
 * required, while the rest form a tail that a record may lack. The accessors work directly on the
 * members that the two serializers use. Those for matrices, ticks, attributes and texts add to the
 * target list instead of replacing it, while the single-valued ones overwrite.
 */
#include <ktgeo/scene/CAnimationBufferDataInfo.h>

#include <cstdint>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::AtEnd;
using ktgeo::detail::CountFits;
using ktgeo::detail::kMatrixBytes;
using ktgeo::detail::ReadRaw4;

namespace {

// The size per tick that ReadTicks hands to CountFits; it has to match the int that SerializeTo
// writes for each tick.
constexpr unsigned int kTickBytes = 4;

// The count goes through AddRaw4 because ReadMatrices fetches it with ReadRaw4; the tick count
// uses plain AddData and ReadData instead, so the two list forms are not interchangeable.
void WriteMatrices(CKTArchive& archive, const KtArray<OdGeMatrix3d>& matrices) {
  AddRaw4(archive, matrices.GetSize());
  for (const OdGeMatrix3d& matrix : matrices)
    archive.AddData(matrix);
}

// Appends to `out` without clearing it. When a matrix fails to read, those added before it stay in
// `out`.
bool ReadMatrices(const CKTArchive& archive, KtArray<OdGeMatrix3d>& out) {
  std::int32_t count = 0;
  // The count has to pass CountFits before the loop starts, so a rejected count adds nothing.
  if (!ReadRaw4(archive, count) || !CountFits(archive, count, kMatrixBytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    OdGeMatrix3d matrix;
    if (!archive.ReadData(matrix)) return false;
    out.Add(matrix);
  }
  return true;
}

bool ReadTicks(const CKTArchive& archive, CUIntArray& out) {
  int count = 0;
  if (!archive.ReadData(count) || !CountFits(archive, count, kTickBytes)) return false;
  for (int i = 0; i < count; ++i) {
    int tick = 0;
    if (!archive.ReadData(tick)) return false;
    // Ticks travel as signed ints and are cast back here, so values above the int range survive:
    // 4294967295 is stored as -1 and returns as 4294967295.
    out.Add(static_cast<UINT>(tick));
  }
  return true;
}

}  // namespace

CAnimationBufferDataInfo::CAnimationBufferDataInfo() {
  m_VersionID = VersionID_AnimationBuffer;
}

CAnimationBufferDataInfo::CAnimationBufferDataInfo(const CAnimationBufferDataInfo& other) = default;

CAnimationBufferDataInfo& CAnimationBufferDataInfo::operator=(const CAnimationBufferDataInfo& other) =
    default;

CAnimationBufferDataInfo::~CAnimationBufferDataInfo() = default;

// Reads straight into the members, so a 0 can leave this object partly overwritten. Ticks and
// matrices are added to those already held, which makes a freshly constructed object the natural
// target.
int CAnimationBufferDataInfo::SerializeFrom(const CKTArchive& archive) {
  unsigned char type = 0;
  // The && chain fixes the reading order and stops at the first failure, leaving the later fields
  // untouched.
  const bool read = archive.ReadData(m_startTime) && archive.ReadData(m_endTime) &&
                    archive.ReadData(m_TickPerSecond) && archive.ReadData(m_SegName) &&
                    archive.ReadData(type) && archive.ReadData(m_attributes) && ReadTicks(archive, m_ticks) &&
                    ReadMatrices(archive, m_aniMatrices) && ReadMatrices(archive, m_modelMatrices) &&
                    archive.ReadData(m_cutPoint) && archive.ReadData(m_cutVector);
  if (!read) return 0;
  // Set only once every required field has been read; a failure above keeps the previous type.
  m_aniType = static_cast<AnimationBufferType>(type);

  // Older records end before any of the fields from Loop on.
  if (AtEnd(archive)) return 1;
  // From here a record may stop before any field and still give 1, with the remaining members
  // unchanged: one that ends after m_cutColor1 leaves m_cutColor2, m_aniTexts and m_UseCutGeo as
  // they were. A field added later belongs after m_UseCutGeo, behind its own end test.
  if (!archive.ReadData(m_Loop)) return 0;
  if (AtEnd(archive)) return 1;
  if (!archive.ReadData(m_cutColor1)) return 0;
  if (AtEnd(archive)) return 1;
  if (!archive.ReadData(m_cutColor2)) return 0;
  if (AtEnd(archive)) return 1;
  if (!archive.ReadData(m_aniTexts)) return 0;
  if (AtEnd(archive)) return 1;
  return archive.ReadData(m_UseCutGeo) ? 1 : 0;
}

int CAnimationBufferDataInfo::SerializeTo(CKTArchive& archive) {
  archive.AddData(m_startTime);
  archive.AddData(m_endTime);
  archive.AddData(m_TickPerSecond);
  archive.AddData(m_SegName);
  // The type takes one byte, so its values must stay within 0 to 255; 256 would come back as 0.
  archive.AddData(static_cast<unsigned char>(m_aniType));
  archive.AddData(m_attributes);
  archive.AddData(static_cast<int>(m_ticks.GetSize()));
  for (UINT tick : m_ticks)
    archive.AddData(static_cast<int>(tick));
  WriteMatrices(archive, m_aniMatrices);
  WriteMatrices(archive, m_modelMatrices);
  archive.AddData(m_cutPoint);
  archive.AddData(m_cutVector);
  archive.AddData(m_Loop);
  archive.AddData(m_cutColor1);
  archive.AddData(m_cutColor2);
  archive.AddData(m_aniTexts);
  archive.AddData(m_UseCutGeo);
  return 1;
}

CAnimationBufferDataInfo::AnimationBufferType CAnimationBufferDataInfo::GetAniType() const {
  return m_aniType;
}

void CAnimationBufferDataInfo::SetAniType(AnimationBufferType type) {
  m_aniType = type;
}

void CAnimationBufferDataInfo::GetAniMat(KtArray<OdGeMatrix3d>& out) const {
  out.Append(m_aniMatrices);
}

// Extends the stored list: two calls with three matrices each leave six.
void CAnimationBufferDataInfo::SetAniMat(const KtArray<OdGeMatrix3d>& matrices) {
  m_aniMatrices.Append(matrices);
}

void CAnimationBufferDataInfo::GetModelMat(KtArray<OdGeMatrix3d>& out) const {
  out.Append(m_modelMatrices);
}

void CAnimationBufferDataInfo::SetModelMat(const KtArray<OdGeMatrix3d>& matrices) {
  m_modelMatrices.Append(matrices);
}

void CAnimationBufferDataInfo::GetCutPlane(OdGePoint3d& point, OdGeVector3d& vector,
                                           KtArray<OdGeMatrix3d>& ani, KtArray<OdGeMatrix3d>& model) const {
  point = m_cutPoint;
  vector = m_cutVector;
  ani.Append(m_aniMatrices);
  model.Append(m_modelMatrices);
}

// Point and vector are replaced, but the matrices join the same lists that SetAniMat and
// SetModelMat extend, so passing a set here and there stores it twice.
void CAnimationBufferDataInfo::SetCutPlane(OdGePoint3d point, OdGeVector3d vector,
                                           const KtArray<OdGeMatrix3d>& ani,
                                           const KtArray<OdGeMatrix3d>& model) {
  m_cutPoint = point;
  m_cutVector = vector;
  m_aniMatrices.Append(ani);
  m_modelMatrices.Append(model);
}

void CAnimationBufferDataInfo::GetPoint(OdGePoint3d& point) const {
  point = m_cutPoint;
}

void CAnimationBufferDataInfo::SetPoint(const OdGePoint3d& point) {
  m_cutPoint = point;
}

void CAnimationBufferDataInfo::GetVet(OdGeVector3d& vector) const {
  vector = m_cutVector;
}

void CAnimationBufferDataInfo::SetVet(const OdGeVector3d& vector) {
  m_cutVector = vector;
}

void CAnimationBufferDataInfo::GetCutPlaneClr(unsigned long& color1, unsigned long& color2) const {
  color1 = m_cutColor1;
  color2 = m_cutColor2;
}

void CAnimationBufferDataInfo::SetCutPlaneClr(unsigned long color1, unsigned long color2) {
  m_cutColor1 = color1;
  m_cutColor2 = color2;
}

int CAnimationBufferDataInfo::GetUseCutGeo() const {
  return m_UseCutGeo;
}

void CAnimationBufferDataInfo::SetUseCutGeo(int useCutGeo) {
  m_UseCutGeo = useCutGeo;
}

CString CAnimationBufferDataInfo::GetSegName() const {
  return m_SegName;
}

void CAnimationBufferDataInfo::SetSegName(const CString& segName) {
  m_SegName = segName;
}

void CAnimationBufferDataInfo::GetTick(CUIntArray& out) const {
  for (UINT tick : m_ticks)
    out.Add(tick);
}

// Adds after the ticks already stored, keeping their order and any duplicates.
void CAnimationBufferDataInfo::SetTick(const CUIntArray& ticks) {
  for (UINT tick : ticks)
    m_ticks.Add(tick);
}

void CAnimationBufferDataInfo::GetAttr(CStringArray& out) const {
  for (const CString& attribute : m_attributes)
    out.Add(attribute);
}

void CAnimationBufferDataInfo::SetAttr(const CStringArray& attributes) {
  for (const CString& attribute : attributes)
    m_attributes.Add(attribute);
}

void CAnimationBufferDataInfo::GetLoop(int& loop) const {
  loop = m_Loop;
}

void CAnimationBufferDataInfo::SetLoop(int loop) {
  m_Loop = loop;
}

void CAnimationBufferDataInfo::GetTime(CString& start, CString& end) const {
  start = m_startTime;
  end = m_endTime;
}

void CAnimationBufferDataInfo::SetTime(const CString& start, const CString& end) {
  m_startTime = start;
  m_endTime = end;
}

int CAnimationBufferDataInfo::GetTickPerSecond() const {
  return m_TickPerSecond;
}

void CAnimationBufferDataInfo::SetTickPerSecond(int tickPerSecond) {
  m_TickPerSecond = tickPerSecond;
}

void CAnimationBufferDataInfo::GetAniStr(CStringArray& out) const {
  for (const CString& text : m_aniTexts)
    out.Add(text);
}

// Adds a single text; apart from reading an archive, this is how m_aniTexts gets filled here.
void CAnimationBufferDataInfo::AddAniStr(const CString& text) {
  m_aniTexts.Add(text);
}
