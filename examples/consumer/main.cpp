#include <ktgeo/ktgeo.h>

#include <cstdio>

int main() {
  std::puts("ktgeo package found");
  return 0;
}
