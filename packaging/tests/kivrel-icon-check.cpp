// Checks the installed theme icons against the program's XPM icon: each must have its own size
// and be an exact nearest-neighbour blow-up: pixel (x, y) of an N-pixel icon is the 32-pixel
// source's pixel (x * 32 / N, y * 32 / N), rounded down; for 128 that is (x / 4, y / 4).
// Usage: kivrel-icon-check SOURCE.xpm ICON.png SIZE [ICON.png SIZE ...]
#include <cstdio>
#include <cstdlib>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

namespace {

int checkIcon(const QImage& source, const char* path, int size)
{
    const QString file = QString::fromLocal8Bit(path);
    QImageReader reader(file);
    if (reader.format() != "png") {
        std::fprintf(stderr, "%s: not a PNG file (%s)\n", path, qPrintable(reader.errorString()));
        return 1;
    }
    const QImage read = reader.read();
    if (read.isNull()) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path, qPrintable(reader.errorString()));
        return 1;
    }
    if (read.width() != size || read.height() != size) {
        std::fprintf(
            stderr, "%s: %dx%d, expected %dx%d\n", path, read.width(), read.height(), size, size);
        return 1;
    }
    const QImage icon = read.convertToFormat(QImage::Format_ARGB32);
    const int sw = source.width();
    const int sh = source.height();
    int wrong = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x * sw / size;
            const int sy = y * sh / size;
            const QRgb want = source.pixel(sx, sy);
            const QRgb got = icon.pixel(x, y);
            colours.insert(got);
            // Fully transparent pixels may carry any colour.
            if (got == want || (qAlpha(got) == 0 && qAlpha(want) == 0))
                continue;
            if (wrong++ < 5)
                std::fprintf(stderr, "%s: pixel (%d, %d) is #%08x, expected #%08x from (%d, %d)\n",
                    path, x, y, got, want, sx, sy);
        }
    }
    if (wrong > 0) {
        std::fprintf(stderr, "%s: %d of %d pixels differ from the nearest-neighbour blow-up\n",
            path, wrong, size * size);
        return 1;
    }
    std::printf("%s: %dx%d, %lld colours, nearest-neighbour blow-up of the %dx%d icon\n", path,
        size, size, static_cast<long long>(colours.size()), sw, sh);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(
            stderr, "usage: kivrel-icon-check SOURCE.xpm ICON.png SIZE [ICON.png SIZE ...]\n");
        return 2;
    }
    const QImage source
        = QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "kivrel-icon-check: cannot read '%s'\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; i += 2)
        failures += checkIcon(source, argv[i], std::atoi(argv[i + 1]));
    return failures == 0 ? 0 : 1;
}
