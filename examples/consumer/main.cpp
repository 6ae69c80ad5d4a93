#include <ktgeo/ktgeo.h>

#include <cstdio>

int main() {
  const OdGeVector3d diagonal(300.0, 400.0, 0.0);
  std::printf("ktgeo package found: |(300, 400, 0)| = %.1f\n", diagonal.length());
  return diagonal.length() == 500.0 ? 0 : 1;
}
