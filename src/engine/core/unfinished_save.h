#pragma once

#include <optional>
#include <string>

#include "engine/core/kept_file.h"

namespace Engine {

/// Older versions saved a file by writing the whole save into a temporary copy beside it, then renaming the
/// file over its twin and the temporary copy over the file, so a stop between those steps left the newest
/// save in the temporary copy, `temp`. This reads one such copy before `file` is read. A copy that `check`
/// takes, while the file itself carries no save of this version, which would be newer, is the newest
/// save: it takes its place in `file` and its text is given, also where that place cannot be taken. Else
/// nothing is given and `file` is read as ever: a copy that is damaged, too large to be a save, or older
/// is removed, and one that cannot be read stays, as it does while no copy of `file` can be read. One line
/// of the log says which of these it was.
std::optional<std::string> TakeUnfinishedSave(const KeptFile& file, const std::string& temp,
                                              const KeptFile::Check& check);

}  // namespace Engine
