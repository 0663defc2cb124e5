#pragma once

#include <optional>
#include <string>

#include "engine/core/kept_file.h"

namespace Engine {

/// Older versions saved a file by writing the whole save into a temporary copy beside it, then renaming the
/// file over its twin and the temporary copy over the file, so a stop between those steps left the newest
/// save in the temporary copy, `temp`. This reads `file` with one such copy. A copy that `check` takes, while
/// neither copy of `file` carries a save of this version, which would be newer, is the newest stored save:
/// it is joined with what was kept apart in the same step as the rest, and takes its place in `file` once
/// every file can be read; until then it stays. A copy that is damaged, too large to be a save, or older is
/// removed, nothing is given, and `file` is read as ever. One line of the log says which of these it was.
std::optional<std::string> TakeUnfinishedSave(const KeptFile& file, const std::string& temp,
                                              const KeptFile::Check& check);

}  // namespace Engine
