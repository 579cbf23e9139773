#pragma once

#include <string>

namespace zolvextrack {

// A URL for the file `target` as a page in the folder `folder` links to it:
// relative, each step's bytes percent-encoded apart from letters, digits and
// "-._~", so any name survives; an absolute file: URL when the two lie on
// different roots (Windows drives).
std::string LinkFromFolder(const std::string& folder, const std::string& target);

// `bytes` with every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(const std::string& bytes);

}  // namespace zolvextrack
