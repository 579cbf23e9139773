/*
 * Formats numbers and joins attribute texts into single SVG elements, each ending in a newline so
 * that callers can simply string them together. Strings go in as given, so text and colours must
 * already be fit for XML.
 */
#include "zolvextrack/svg_elements.h"

#include <cstdio>

namespace zolvextrack {
namespace {

// The leading space parts the attribute from whatever stands before it.
std::string At(const char* name, double value) {
  return std::string(" ") + name + "=\"" + Num(value) + "\"";
}

}  // namespace

std::string Num(double value) {
  char text[32];
  // Rounds to one decimal: 12.34 gives 12.3, and 5 gives 5.0.
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Fill(const std::string& colour) { return "fill=\"" + colour + "\""; }

// Without the "none", SVG would fill the area inside a path with black.
std::string Stroke(const std::string& colour, const std::string& width) {
  return "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + width + "\"";
}

std::string Font(const std::string& size, const std::string& colour) {
  return "font-size=\"" + size + "\" " + Fill(colour);
}

std::string LineElement(double x1, double y1, double x2, double y2, const std::string& paint) {
  return "<line" + At("x1", x1) + At("y1", y1) + At("x2", x2) + At("y2", y2) + " " + paint + "/>\n";
}

std::string TextElement(double x, double y, const std::string& style, const std::string& text) {
  return "<text" + At("x", x) + At("y", y) + " " + style + ">" + text + "</text>\n";
}

std::string RectElement(double x, double y, double width, double height, const std::string& paint) {
  return "<rect" + At("x", x) + At("y", y) + At("width", width) + At("height", height) + " " +
         paint + "/>\n";
}

std::string PathElement(const std::string& d, const std::string& paint) {
  return "<path d=\"" + d + "\" " + paint + "/>\n";
}

}  // namespace zolvextrack
