// Layer: driver (velmora_core), seen only inside it (and by the tests).
// The check that comes before a run empties its outputs: an output may not
// be another name (through a symbolic or a hard link) for another output of
// the run, the run's index, a grid file that the run reads, or this
// process's standard output or error. The run would destroy that file, or
// mix its bytes with others.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "run/run_request.h"

namespace velmora {

// The output files of a run's format, in the order the run creates them.
std::vector<std::string> OutputNames(const TRunParams& params);

// Fails the run with access denied (5) when one of the outputs `names` is
// such a file; touches no file. Only when an output is a link are the grid
// files looked up, through the index, selected as the run selects them. An
// index or grid file that cannot be read is left for the run itself to fail
// on, where it reads it.
void RefuseOutputsThatAreOtherFiles(const TRunParams& params, std::span<const std::string> names);

}  // namespace velmora
