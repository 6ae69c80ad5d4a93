#pragma once

// Every polyline function of `KtPoly`: those of the geometry core and the polyline algorithms by topic.
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/polyline/KtPolyContain.h>
#include <ktgeo/polyline/KtPolyConvert.h>
#include <ktgeo/polyline/KtPolyOffset.h>
#include <ktgeo/polyline/KtPolyOrient.h>
#include <ktgeo/polyline/KtPolyOuter.h>
#include <ktgeo/polyline/KtPolyRepair.h>
#include <ktgeo/polyline/KtPolySimplify.h>
#include <ktgeo/polyline/KtPolySlice.h>
