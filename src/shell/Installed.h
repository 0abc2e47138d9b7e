#pragma once

// The one object serving a narrow interface of the application to the
// windows: the application installs itself when it is made and withdraws
// when it goes, so installed() is nullptr outside a run. An interface
// derives from Installed<itself>.
template <typename Interface>
class Installed {
public:
    static Interface *installed() { return serving_; }
    static void install(Interface *serving) { serving_ = serving; }

private:
    static inline Interface *serving_ = nullptr;
};
