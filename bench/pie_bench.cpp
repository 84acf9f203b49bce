#include "imagerasterizer.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A pie of a round box `side` pixels across whose arc crosses a picture of
// 400 x 300 pixels near 45 degrees, its rays' ends in the picture: the time
// should follow the picture, not the box.
void BM_PieCrossingThePicture(benchmark::State& state)
{
    const qint64 side = state.range(0);
    const qint64 radius = side / 2;
    // The box's centre down and left of the picture's middle, by the radius
    // at 45 degrees.
    const qint64 shift = qint64(double(radius) / 1.4142135623730951);
    const int left = int(200 - shift - radius);
    const int top = int(150 + shift - radius);
    QImage picture(400, 300, QImage::Format_RGB32);
    TRasterPen pen;
    pen.color = qRgb(255, 0, 0);
    if (state.range(1) != 0)
        pen.gaps = qRgb(0, 255, 0);
    for (auto _ : state) {
        picture.fill(Qt::white);
        TImageRasterizer(picture).pie(left, top, int(left + side), int(top + side), {260, 200},
                                      {140, 100}, pen, qRgb(0, 255, 0));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_PieCrossingThePicture)
    ->ArgNames({"side", "dotted"})
    ->ArgsProduct({{1 << 9, 1 << 16, 1 << 22, 1 << 28}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
