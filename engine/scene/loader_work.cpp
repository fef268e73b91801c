/*
 * Counts nested scopes, so Active holds until the outermost one ends.
 */
#include "engine/scene/loader_work.h"

namespace engine {

LoaderWork::Scope::Scope() {
    ++sDepth;
}

LoaderWork::Scope::~Scope() {
    --sDepth;
}

}  // namespace engine
