#pragma once

// Includes every public header of the library.
#include <ktgeo/platform/Export.h>
