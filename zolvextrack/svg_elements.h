/*
 * Works in two layers: Fill, Stroke and Font make attribute text, which callers pass as `paint` or
 * `style` to the element functions, and these put it into the tag unchanged.
 */
#pragma once
// SVG elements as text, every coordinate with one decimal.

#include <string>

namespace zolvextrack {

std::string Num(double value);

std::string Fill(const std::string& colour);
std::string Stroke(const std::string& colour, const std::string& width);
std::string Font(const std::string& size, const std::string& colour);

std::string LineElement(double x1, double y1, double x2, double y2, const std::string& paint);
std::string TextElement(double x, double y, const std::string& style, const std::string& text);
std::string RectElement(double x, double y, double width, double height, const std::string& paint);
std::string PathElement(const std::string& d, const std::string& paint);

}  // namespace zolvextrack
