/*
 * Two compile-time constants: a hashtag text and a line width.
 */
#pragma once

namespace Kelvary::Const {

constexpr const char* GameHashtag = "#mosaro #art #poly";
constexpr float WireframeLineWidth = 1.0f;

}  // namespace Kelvary::Const
