#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"

namespace Engine {
class Texture;
}

namespace Kelvary::PhotoImport {

/// Row by row; square, with an odd side.
using Kernel = std::vector<std::vector<float>>;

enum class MatrixType {
    Laplacian3x3 = 0,
    Laplacian5x5 = 1,
    Gaussian3x3 = 2,
    Gaussian5x5Type1 = 3,
    Gaussian5x5Type2 = 4,
    LaplacianOfGaussian = 5,
};

namespace ImageMatrix {

Kernel Laplacian3x3();
Kernel Laplacian5x5();
Kernel Gaussian3x3();
Kernel Gaussian5x5Type1();
Kernel Gaussian5x5Type2();
Kernel LaplacianOfGaussian();

}  // namespace ImageMatrix

/// A square picture, and how it is cut into triangles.
struct TriangulationData {
    static constexpr int WORKING_TEX_SIZE = 400;

    std::vector<Engine::Color32> Colors;
    int Width = 0;
    int Height = 0;
    /// Cells to a side. Each cell gives at most one point.
    int EdgePoints = 0;
    /// Points nearer to each other than this many pixels become one.
    int MergeDist = 8;
    /// The side of the area that gets triangles.
    int DownscaleTo = WORKING_TEX_SIZE;
    /// What the kernel sums up is multiplied by `Factor`, and `Bias` is added.
    Kernel Matrix = ImageMatrix::Laplacian5x5();
    float Factor = 0.6f;
    int Bias = 1;
    /// The weakest edge that counts, from 0 to 1.
    float Tolerance = 0.8f;
};

/// A filtered picture lacks the rim where the kernel does not fit: its sides are shorter by the kernel's less
/// one.
namespace ImageProcessing {

constexpr const char* TITLE = "Generating edges image...";

/// Filters the picture's grey values into edge strengths from 0 to 1, row by row.
std::vector<float> CalculateConvolutionMatrix(const TriangulationData& data);

/// Filters red, green and blue each by itself. The result is opaque.
std::shared_ptr<Engine::Texture> ConvolutionFilter(const Engine::Texture& sourceBitmap,
                                                   const Kernel& filterMatrix, float factor = 1, int bias = 0,
                                                   bool grayscale = false);

}  // namespace ImageProcessing

}  // namespace Kelvary::PhotoImport
