#pragma once

class QWidget;

namespace shell {

// Builds the shell's pages, so pages that lead to each other need not include each other.
class Pages final {
public:
    static QWidget* login();
    static QWidget* forgetPassword();
    static QWidget* home(int bodyIndex);
    // The body of the home page for `index` (0 sales page ... 8 sales per professional).
    static QWidget* homeBody(int index);
};

} // namespace shell
