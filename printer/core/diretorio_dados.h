#pragma once

#include <QString>

namespace orn {

// The library's data folder, where the log lives, always ending with a separator: the
// configured "data_path" (registry on Windows, the system-scope settings of organisation
// "Orn" elsewhere) when it names an existing folder, else the current folder. Read anew on
// every call; never fails.
QString DiretorioDados();

} // namespace orn
