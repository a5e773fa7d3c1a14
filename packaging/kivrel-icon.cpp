// Scales the program's XPM icon to one PNG per size for the desktop's icon theme.
// Usage: kivrel-icon SOURCE.xpm SIZE OUTPUT.png
// Nearest neighbour on purpose: the icon is a 16-colour picture, and smoothing would blend its
// colours into new ones and blur its hard edges.
#include <cstdio>
#include <cstdlib>
#include <QImage>
#include <QString>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: kivrel-icon SOURCE.xpm SIZE OUTPUT.png\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 1 || size > 1024) {
        std::fprintf(stderr, "kivrel-icon: bad size '%s'\n", argv[2]);
        return 2;
    }
    const QImage icon(source, "XPM");
    if (icon.isNull()) {
        std::fprintf(stderr, "kivrel-icon: cannot read '%s'\n", argv[1]);
        return 1;
    }
    if (icon.width() != icon.height()) {
        std::fprintf(stderr, "kivrel-icon: '%s' is not square\n", argv[1]);
        return 1;
    }
    const QImage scaled = icon.scaledToWidth(static_cast<int>(size), Qt::FastTransformation);
    if (!scaled.save(output, "PNG")) {
        std::fprintf(stderr, "kivrel-icon: cannot write '%s'\n", argv[3]);
        return 1;
    }
    return 0;
}
