#pragma once

// NOTE: the scratch folder lives in the harness now; this name stays only for the suites
// that still include it from here (they add this folder to their include path). New code
// includes "harness/ScratchFolder.h".
#include "../../harness/include/harness/ScratchFolder.h"

namespace engine::testing {
using harness::ScratchFolder;
}
