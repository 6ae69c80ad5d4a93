#pragma once

/// Marks a class or function as part of the shared library's interface; everything else is hidden.
#define KTGEO_API __attribute__((visibility("default")))
