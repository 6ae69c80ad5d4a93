/*
 * Finds the regions of a planar graph by walking from segment to segment, in one pass with the +z
 * normal and one with -z. `Search` over all segments and `SearchBySeg` share one frame: back up
 * the nodes, clear the counters, let `SearchPathW` extend a path until it closes, record the
 * region with `IncreaseCaLTime`, and recover the nodes after each pass. The recording fills two
 * maps from segment to region, which `LookUpArea` reads. The other two `Search` overloads walk
 * differently: one joins segments into its start segment, the other cuts its path back when it
 * meets a visited node.
 */
#include <ktgeo/area/AreaAnalyse.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include <ktgeo/platform/base/Owned.h>

namespace {

const OdGeVector3d kPlusZ(0.0, 0.0, 1.0);
const OdGeVector3d kMinusZ(0.0, 0.0, -1.0);

// The +z pass (dir 1) turns left at every node, the -z pass right.
const OdGeVector3d& NormalOf(int dir) {
  return dir ? kPlusZ : kMinusZ;
}

// Node backups made for one search, deleted on every way out.
class BackupList {
 public:
  // Keeps the pointer, not a copy of the text, so the name must outlive the list. It has to be the
  // unit under which `Backup` registers the objects.
  explicit BackupList(const char* unit) : m_unit(unit) {}
  BackupList(const BackupList&) = delete;
  BackupList& operator=(const BackupList&) = delete;
  ~BackupList() {
    for (CSegNodeBak* backup : m_backups) {
      if (backup) DeleteRegistered(backup, m_unit);
    }
  }
  CArray<CSegNodeBak*, CSegNodeBak*>& List() { return m_backups; }

 private:
  CArray<CSegNodeBak*, CSegNodeBak*> m_backups;
  const char* m_unit;
};

}  // namespace

void CAreaAnalyse::SortCnn(CSegNodeArray& nodes) const {
  for (INT_PTR i = nodes.GetSize() - 1; i >= 0; --i) {
    if (nodes[i]) nodes[i]->SortSeg();
  }
}

void CAreaAnalyse::Backup(const CSegNodeArray& nodes, CArray<CSegNodeBak*, CSegNodeBak*>& backups) const {
  for (CSegNode* node : nodes) {
    // Owned here until the list holds the pointer, so an exception from `BackUp` or `Add` still
    // deletes it.
    Owned<CSegNodeBak> backup = MakeOwned<CSegNodeBak>(kMemoryUnit);
    backup->BackUp(node);
    backups.Add(backup.get());
    (void)backup.release();
  }
}

// Deletes nothing, so one set of backups serves both passes of a search.
void CAreaAnalyse::Recover(CArray<CSegNodeBak*, CSegNodeBak*>& backups) const {
  for (CSegNodeBak* backup : backups) {
    if (backup) backup->Recover();
  }
}

// The result tells whether `out` holds anything, so regions that were in it before the call count
// too.
int CAreaAnalyse::Search(CSegArray& segs, CSegNodeArray& nodes, CSegAreaArray& out) {
  BackupList backups(kMemoryUnit);
  Backup(nodes, backups.List());
  // Pass bits stay: they matter only together with a counter of 1.
  for (CSeg* s : segs)
    s->ClearCalTime();

  for (const int dir : {1, 0}) {
    for (CSeg* s : segs) {
      if (s->IsCaled(dir, s->GetCnnBegin())) continue;
      CSegPath path(s);
      Owned<CSegArea> region(SearchPathW(&path, dir), kMemoryUnit);
      if (!region) continue;
      // The region has to be recorded before the next segment is tested, because the `IsCaled`
      // test above relies on the counters raised here.
      IncreaseCaLTime(region.get(), dir);
      out.Add(region.get());
      (void)region.release();
    }
    // The second pass must start from the backed-up nodes, not from what the first left; the last
    // recovery does the same for the caller.
    Recover(backups.List());
  }
  return out.IsEmpty() ? 0 : 1;
}

// Traces from `s` alone, so it adds at most one region per direction. The counters of all of
// `segs` are still cleared, because the walk can pass through any of them. A failed walk leaves
// its path in `m_pathFail1` for direction 1 or `m_pathFail2` for direction 0; a successful one
// does not touch them.
int CAreaAnalyse::SearchBySeg(CSeg* s, CSegArray& segs, CSegNodeArray& nodes, CSegAreaArray& out) {
  if (!s) return out.IsEmpty() ? 0 : 1;
  BackupList backups(kMemoryUnit);
  Backup(nodes, backups.List());
  for (CSeg* each : segs)
    each->ClearCalTime();

  for (const int dir : {1, 0}) {
    if (!s->IsCaled(dir, s->GetCnnBegin())) {
      CSegPath path(s);
      Owned<CSegArea> region(SearchPathW(&path, dir), kMemoryUnit);
      if (region) {
        IncreaseCaLTime(region.get(), dir);
        out.Add(region.get());
        (void)region.release();
      } else {
        (dir ? m_pathFail1 : m_pathFail2).Copy(&path);
      }
    }
    Recover(backups.List());
  }
  return out.IsEmpty() ? 0 : 1;
}

// Extends the caller's path in place, so after a failure it still holds the segments walked, which
// `SearchBySeg` keeps. A region returned belongs to the caller. A null path skips the loop and
// logs the origin.
CSegArea* CAreaAnalyse::SearchPathW(CSegPath* path, int dir) {
  const OdGeVector3d& normal = NormalOf(dir);
  CSegNode* node = path ? path->GetCnnEnd() : nullptr;
  CSeg* s = node ? node->GetSuitSeg(path->GetSegLast(), normal) : nullptr;
  while (s) {
    // A segment used on both sides, or on this side already, leads into a face found before.
    if (s->IsCaled(dir, node)) break;
    // Has to come before the cycle test below, which is meant only for cycles that miss the start.
    if (path->IsClose(node, s)) {
      Owned<CSegArea> region = MakeOwned<CSegArea>(kMemoryUnit);
      // If the path is refused here, the new region is deleted on return and no status is logged,
      // unlike the failures that leave the loop.
      if (region->CopyPathPositive(path)) return region.release();
      return nullptr;
    }
    // The walk ran into a cycle that does not lead back to its start.
    if (path->IsSegSearched(node, s)) break;
    path->PushSeg(s, node);
    node = path->GetCnnEnd();
    s = node->GetSuitSeg(s, normal);
  }
  LogStatus(6, node ? node->GetPt() : OdGePoint3d::kOrigin);
  return nullptr;
}

// Expects the segments in walking order, the first one entered at its begin node; each later entry
// node is the far end of the segment before. The maps take plain pointers, so the region must
// outlive their use.
void CAreaAnalyse::IncreaseCaLTime(CSegArea* region, int dir) {
  if (!region) return;
  CSegArray list;
  region->GetSeg(list);
  if (list.IsEmpty()) return;
  const CSegNode* node = list[0]->GetCnnBegin();
  for (CSeg* s : list) {
    s->IncreaseCalTime(dir, node);
    void* first = nullptr;
    // The first region of a segment goes into map 1, a later one into map 2. For an edge between
    // R1 and R2, traced in that order, the maps give R1 and R2; a third region would replace R2.
    if (m_mapSegArea1.Lookup(s, first)) {
      m_mapSegArea2.SetAt(s, region);
    } else {
      m_mapSegArea1.SetAt(s, region);
    }
    node = s->GetCnnAnother(node);
  }
  // Numbers regions by the count so far: the first gets 0, the next 1.
  m_tracedOrder.emplace(region, static_cast<int>(m_tracedOrder.size()));
}

// Writes `first` and `second` only when the matching map has an entry, so the caller must preset
// both.
int CAreaAnalyse::LookUpArea(CSeg* s, CSegArea*& first, CSegArea*& second) const {
  void* value = nullptr;
  int found = 0;
  if (m_mapSegArea1.Lookup(s, value)) {
    first = static_cast<CSegArea*>(value);
    found = 1;
  }
  if (m_mapSegArea2.Lookup(s, value)) {
    second = static_cast<CSegArea*>(value);
    found = 1;
  }
  return found;
}

// True for a path of 5 segments when `FindCnn` gives 3. The caller then drops only the last
// segment instead of cutting the path at the node.
int CAreaAnalyse::IsErrorBranch(const CSegPath* path, const CSegNode* n) const {
  const int count = path->GetSegCount();
  return count >= 3 && path->FindCnn(n) == count - 2 ? 1 : 0;
}

// Changes `s` itself, which grows by each joined segment, and adds every node passed to `visited`;
// both stay changed when the walk fails. Nodes already in `visited` on entry stop the walk.
CSegArea* CAreaAnalyse::Search(CSeg* s, CSegNodeArray& visited, int dir) {
  if (!s) return nullptr;
  const OdGeVector3d& normal = NormalOf(dir);
  std::unordered_set<const CSegNode*> seen(visited.begin(), visited.end());
  // Each step absorbs the next segment into s; they are counted, innermost first, once the walk closes.
  std::vector<std::pair<CSeg*, const CSegNode*>> absorbed;
  while (!s->IsClose()) {
    CSegNode* node = s->GetCnnEnd();
    // A missing or repeated end node fails without setting `m_strError`.
    if (!node || !seen.insert(node).second) return nullptr;
    visited.Add(node);
    CSeg* next = node->GetSuitSeg(s, normal);
    if (!next || next->IsCaled(dir, node)) {
      m_strError = L"点";
      m_strError += GetPtInfo(node->GetPt());
      m_strError += L"处不闭和";
      return nullptr;
    }
    s->JoinAt(next, node);
    absorbed.emplace_back(next, node);
  }
  Owned<CSegArea> region = MakeOwned<CSegArea>(kMemoryUnit);
  // Counting waits until here so that a failed walk leaves the counters and both maps as they
  // were.
  for (auto step = absorbed.rbegin(); step != absorbed.rend(); ++step) {
    CSeg* t = step->first;
    t->IncreaseCalTime(dir, step->second);
    region->AddSeg(t);
    void* first = nullptr;
    if (m_mapSegArea1.Lookup(t, first)) {
      m_mapSegArea2.SetAt(t, region.get());
    } else {
      m_mapSegArea1.SetAt(t, region.get());
    }
  }
  return region.release();
}

CSegArea* CAreaAnalyse::Search(CSegPath* path, CSegNodeArray& visited, int dir) {
  if (!path) return nullptr;
  const OdGeVector3d& normal = NormalOf(dir);
  std::unordered_set<const CSegNode*> seen(visited.begin(), visited.end());
  // Reads the path's end at every call, because the cuts below move it.
  auto nextExcept = [&]() -> CSeg* {
    CSegNode* end = path->GetCnnEnd();
    return end ? end->GetSuitSegExcept(path->GetSegLast(), normal, visited) : nullptr;
  };
  // Every round either reaches a node not visited before or cuts the path back and then goes on to one,
  // so the walk ends after at most two rounds per node.
  for (;;) {
    if (path->IsClose()) {
      Owned<CSegArea> region = MakeOwned<CSegArea>(kMemoryUnit);
      region->CopyPath(path);
      return region.release();
    }
    CSegNode* node = path->GetCnnEnd();
    if (!node) return nullptr;
    CSeg* s = nullptr;
    if (seen.insert(node).second) {
      visited.Add(node);
      s = node->GetSuitSeg(path->GetSegLast(), normal);
    } else {
      const bool cut = IsErrorBranch(path, node) ? path->PopLast() : path->PopSegAt(node);
      if (!cut) {
        LogStatus(1, node->GetPt());
        return nullptr;
      }
      LogStatus(0, node->GetPt());
      s = nextExcept();
      // With no way on from the cut path, one more segment is dropped and the choice repeated
      // once; if that fails too, the test below ends the walk.
      if (!s) {
        if (!path->PopLast()) {
          LogStatus(1, node->GetPt());
          return nullptr;
        }
        s = nextExcept();
      }
    }
    // Read again because a cut may have moved the end away from `node`, which still marks where
    // this round began for the log.
    CSegNode* from = path->GetCnnEnd();
    if (!s || !from || s->IsCaled(dir, from)) {
      LogStatus(6, node->GetPt());
      return nullptr;
    }
    const int before = path->GetSegCount();
    path->PushSeg(s, from);
    // A segment that does not end where the path stands would leave the path as it was, for ever.
    if (path->GetSegCount() == before) {
      LogStatus(6, node->GetPt());
      return nullptr;
    }
  }
}
