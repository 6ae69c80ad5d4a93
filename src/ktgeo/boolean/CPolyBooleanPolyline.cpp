#include <ktgeo/boolean/CPolyBooleanPolyline.h>

CPolyBooleanPolyline::CPolyBooleanPolyline() {
  beam_InitPolygon(&polygon);
}

CPolyBooleanPolyline::CPolyBooleanPolyline(const CPolyBooleanPolyline& other) {
  beam_InitPolygon(&polygon);
  beam_CopyPolygon(&other.polygon, &polygon);
}

CPolyBooleanPolyline& CPolyBooleanPolyline::operator=(const CPolyBooleanPolyline& other) {
  if (this != &other) {
    // Copied aside first, so that running out of memory leaves this set as it was.
    CPolyBooleanPolyline copy(other);
    beam_FreePolygon(&polygon);
    beam_MovePolygon(&copy.polygon, &polygon);
  }
  return *this;
}

CPolyBooleanPolyline::~CPolyBooleanPolyline() {
  beam_FreePolygon(&polygon);
}
