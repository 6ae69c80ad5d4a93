#include <ktgeo/platform/frame/CMapPtrToPtr.h>

CMapPtrToPtr::CMapPtrToPtr(INT_PTR /*blockSize*/) {}

BOOL CMapPtrToPtr::Lookup(void* key, void*& value) const {
  const auto found = m_positions.find(key);
  if (found == m_positions.end()) return FALSE;
  value = m_entries[found->second].second;
  return TRUE;
}

void*& CMapPtrToPtr::operator[](void* key) {
  const auto [position, added] = m_positions.try_emplace(key, m_entries.size());
  if (added) {
    try {
      m_entries.emplace_back(key, nullptr);
    } catch (...) {
      m_positions.erase(position);
      throw;
    }
  }
  return m_entries[position->second].second;
}

void CMapPtrToPtr::SetAt(void* key, void* value) {
  (*this)[key] = value;
}

BOOL CMapPtrToPtr::RemoveKey(void* key) {
  const auto found = m_positions.find(key);
  if (found == m_positions.end()) return FALSE;
  const std::size_t removed = found->second;
  m_positions.erase(found);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(removed));
  // Later entries moved down by one; keeping them in place preserves the order of addition.
  for (std::size_t i = removed; i < m_entries.size(); ++i)
    m_positions[m_entries[i].first] = i;
  return TRUE;
}

void CMapPtrToPtr::RemoveAll() noexcept {
  m_entries.clear();
  m_positions.clear();
}
