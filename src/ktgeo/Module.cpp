#include <ktgeo/ktgeo.h>
