// Installs a build variant for the object's lifetime.
#pragma once

#include "core/variant.h"

namespace testsupport {

class VariantScope {
public:
    explicit VariantScope(const BuildVariant& v) : previous_(buildVariant) { buildVariant = &v; }
    ~VariantScope() { buildVariant = previous_; }
    VariantScope(const VariantScope&) = delete;
    VariantScope& operator=(const VariantScope&) = delete;

private:
    const BuildVariant* previous_;
};

}  // namespace testsupport
