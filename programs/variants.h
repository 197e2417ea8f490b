// The build variants of the five programs, one defined in each program's
// folder.
#pragma once

#include "core/variant.h"

extern const BuildVariant conformAVariant;
extern const BuildVariant conformBnVariant;
extern const BuildVariant conformOsVariant;
extern const BuildVariant conformStxVariant;
extern const BuildVariant conformVxVariant;
