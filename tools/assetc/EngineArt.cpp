#include "tools/assetc/EngineArt.h"

#include "tools/assetc/ImageGenerators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assetc
{

namespace
{

using Point = std::array<double, 2>;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr double kPi = 3.14159265358979323846;

// Even-odd test at a pixel centre: hard edges, no anti-aliasing.
bool inside(const std::vector<Point>& poly, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

void fillPolygon(Image& image, const std::vector<Point>& poly, double scale, uint32_t color)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (inside(poly, (x + 0.5) / scale, (y + 0.5) / scale))
                image.set(x, y, color);
}

uint32_t withAlpha(uint32_t rgb, double alpha)
{
    auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    return a == 0 ? 0 : (a << 24) | (rgb & 0xFFFFFF);
}

uint32_t grey(int v)
{
    auto c = static_cast<uint32_t>(std::clamp(v, 0, 255));
    return kBlack | (c << 16) | (c << 8) | c;
}

// The engine logo: a green diamond with four coloured corners, drawn in a 100-unit square.
Image polygonLogo(const JsonFields& p)
{
    int size = p.integer("size", nullptr, 4, 1024);
    Image image(size, size, 0);
    const double s = size / 100.0;
    fillPolygon(image, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}}, s,
                0xFF00B922);
    fillPolygon(image, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}}, s, 0xFFFFC132);
    fillPolygon(image, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}}, s, 0xFFF5274E);
    fillPolygon(image, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}}, s, 0xFF3641FF);
    fillPolygon(image, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}}, s, 0xFF04CDFB);
    return image;
}

// Covered pixels of each circle frame: the disc grows by these counts rather than by a formula.
const int kCircleCounts[17] = {0,   4,   24,  68,  148,  256,  376,  534, 724,
                               812, 880, 932, 964, 1000, 1012, 1020, 1024};

// Seventeen 32x32 frames of a white shape growing from nothing to the full frame.
Image transTile(const JsonFields& p)
{
    std::string shape = p.text("shape", nullptr);
    if (shape != "circle" && shape != "square" && shape != "diamond")
        p.fail("shape must be circle, square or diamond");
    Image image(32 * 17, 32, 0);
    // Pixels nearest the centre first; ties go top to bottom, left to right, so every count of
    // covered pixels is reachable.
    std::vector<int> order(32 * 32);
    for (int i = 0; i < 32 * 32; ++i)
        order[static_cast<size_t>(i)] = i;
    auto distance = [](int i) { return std::hypot(i % 32 + 0.5 - 16, i / 32 + 0.5 - 16); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) < distance(b); });
    for (int k = 1; k <= 16; ++k)
    {
        std::vector<bool> disc(32 * 32, false);
        for (int i = 0; i < kCircleCounts[k]; ++i)
            disc[static_cast<size_t>(order[static_cast<size_t>(i)])] = true;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                double dx = std::abs(x + 0.5 - 16), dy = std::abs(y + 0.5 - 16);
                bool on = k == 16;
                if (shape == "square")
                    on = on || (dx < k && dy < k);
                else if (shape == "diamond")
                    on = on || dx + dy <= 2 * k - 1;
                else
                    on = on || disc[static_cast<size_t>(y * 32 + x)];
                if (on)
                    image.set(32 * k + x, y, kWhite);
            }
    }
    return image;
}

// Grey by x + y: white up to 84, black from 170, through the measured points of the ramp.
Image rampGradient(const JsonFields& p)
{
    int size = p.integer("size", nullptr, 1, 1024);
    static const std::vector<std::array<int, 2>> ramp{
        {84, 255},  {85, 254},  {88, 250},  {92, 242},  {96, 232},  {100, 221}, {104, 208},
        {108, 196}, {112, 182}, {116, 169}, {120, 154}, {124, 139}, {127, 128}, {132, 109},
        {136, 95},  {140, 80},  {144, 67},  {148, 53},  {152, 41},  {156, 30},  {160, 19},
        {164, 10},  {168, 3},   {169, 1},   {170, 0}};
    auto value = [&](int s)
    {
        if (s <= ramp.front()[0])
            return 255;
        for (size_t i = 1; i < ramp.size(); ++i)
            if (s <= ramp[i][0])
            {
                double t = double(s - ramp[i - 1][0]) / (ramp[i][0] - ramp[i - 1][0]);
                return static_cast<int>(std::lround(ramp[i - 1][1] + (ramp[i][1] - ramp[i - 1][1]) * t));
            }
        return 0;
    };
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.set(x, y, grey(value(x + y)));
    return image;
}

// One colour, opaque in the middle and fading out smoothly towards a circle touching the edges.
Image glow(const JsonFields& p)
{
    int size = p.integer("size", nullptr, 1, 1024);
    uint32_t color = p.color("color", nullptr);
    Image image(size, size);
    double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double r = std::min(1.0, std::hypot(x + 0.5 - c, y + 0.5 - c) / c);
            image.set(x, y, withAlpha(color, 0.5 + 0.5 * std::cos(kPi * r)));
        }
    return image;
}

// Black, clear in the middle, darkest in the corners and a little darker at the sides.
Image vignette(const JsonFields& p)
{
    int size = p.integer("size", nullptr, 1, 1024);
    Image image(size, size);
    double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double dx = (x + 0.5 - c) / c * 1.08, dy = (y + 0.5 - c) / c;
            double r = std::min(1.0, std::hypot(dx, dy) / std::sqrt(1.08 * 1.08 + 1.0));
            double a = std::pow(std::max(0.0, (r - 0.35) / 0.65), 1.6) * (224.0 / 255.0);
            image.set(x, y, withAlpha(0, a));
        }
    return image;
}

// Frames stacked vertically, each a bevelled grey face in a black outline with clear corners.
Image bevelButton(const JsonFields& p)
{
    int w = p.integer("width", nullptr, 4, 1024);
    int h = p.integer("height", nullptr, 4, 1024);
    const auto& faces = p.json().at("faces");
    if (!faces.is_array() || faces.empty())
        p.fail("faces must be a list of grey levels");
    Image image(w, h * static_cast<int>(faces.size()));
    for (size_t f = 0; f < faces.size(); ++f)
    {
        int face = faces[f].get<int>();
        int top = static_cast<int>(f) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                bool edgeX = x == 0 || x == w - 1, edgeY = y == 0 || y == h - 1;
                uint32_t c = grey(face);
                if (edgeX && edgeY)
                    c = 0;
                else if (edgeX || edgeY)
                    c = kBlack;
                else if (x == 1 || y == 1)
                    c = grey(face + 40);
                else if (x == w - 2 || y == h - 2)
                    c = grey(face - 50);
                image.set(x, top + y, c);
            }
    }
    return image;
}

// Pixels inside a shape that have a neighbour outside it.
Image outlined(const Image& shape, uint32_t outline)
{
    Image out = shape;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
        {
            if (shape.at(x, y) == 0)
                continue;
            bool edge = x == 0 || y == 0 || x == shape.width - 1 || y == shape.height - 1 ||
                        !shape.at(x - 1, y) || !shape.at(x + 1, y) || !shape.at(x, y - 1) ||
                        !shape.at(x, y + 1);
            if (edge)
                out.set(x, y, outline);
        }
    return out;
}

// The default pointer: a white arrow with a black outline, its tip at the top-left pixel.
Image arrowCursor(const JsonFields& p)
{
    int w = p.integer("width", nullptr, 8, 256);
    int h = p.integer("height", nullptr, 8, 256);
    Image shape(w, h);
    const double sx = w / 24.0, sy = h / 32.0;
    std::vector<Point> arrow{{0, 0},
                             {0 * sx, 25 * sy},
                             {6 * sx, 19.5 * sy},
                             {10.5 * sx, 30 * sy},
                             {14.5 * sx, 28.5 * sy},
                             {10 * sx, 18 * sy},
                             {18 * sx, 18 * sy}};
    fillPolygon(shape, arrow, 1.0, kWhite);
    return outlined(shape, kBlack);
}

void disc(Image& image, double cx, double cy, double r, uint32_t color)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r)
                image.set(x, y, color);
}

uint32_t shade(uint32_t color, double f)
{
    uint32_t out = color & 0xFF000000;
    for (int s = 0; s < 24; s += 8)
    {
        double c = (color >> s) & 0xFF;
        c = f >= 1 ? c + (255 - c) * (f - 1) : c * f;
        out |= static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << s;
    }
    return out;
}

// One 44x45 round button with a letter or an arrow mark, in a 132x45 frame three times
// (normal, lighter, darker).
void padButton(Image& image, int fx, int fy, uint32_t color, const std::vector<Point>& mark)
{
    for (int i = 0; i < 3; ++i)
    {
        uint32_t c = i == 0 ? color : shade(color, i == 1 ? 1.3 : 0.7);
        double cx = fx + 44 * i + 22, cy = fy + 22.5;
        disc(image, cx, cy, 20.5, kBlack);
        disc(image, cx, cy, 19.5, c);
        disc(image, cx - 3, cy - 3, 12, shade(c, 1.15));
        disc(image, cx, cy, 12, c);
        std::vector<Point> placed;
        for (const Point& pt : mark)
            placed.push_back({cx + pt[0], cy + pt[1]});
        for (int y = fy; y < fy + 45; ++y)
            for (int x = fx + 44 * i; x < fx + 44 * (i + 1); ++x)
                if (inside(placed, x + 0.5, y + 0.5))
                    image.set(x, y, 0xFFF0F0F0);
    }
}

std::vector<Point> rotated(const std::vector<Point>& mark, int quarterTurns)
{
    std::vector<Point> out;
    for (Point pt : mark)
    {
        for (int q = 0; q < quarterTurns; ++q)
            pt = {-pt[1], pt[0]};
        out.push_back(pt);
    }
    return out;
}

// The on-screen pad: letter buttons, arrow buttons and an analog stick's base and thumb, in the
// frames its frame list names.
Image virtualPad(const JsonFields&)
{
    Image image(399, 183);
    // Block letters as polygons on a 12-unit grid around the button's centre.
    const std::vector<Point> letterA{{-6, 7},    {-1.5, -7},  {1.5, -7}, {6, 7}, {3, 7},
                                     {1.6, 2.5}, {-1.6, 2.5}, {-3, 7},   {-6, 7}};
    const std::vector<Point> bar{{-6, -2}, {6, -2}, {6, 2}, {-6, 2}};
    const std::vector<Point> arrowUp{{0, -8}, {8, 1}, {3, 1}, {3, 8}, {-3, 8}, {-3, 1}, {-8, 1}};
    const std::vector<Point> square{{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    padButton(image, 0, 0, 0xFFD03030, letterA);                // a: red
    padButton(image, 0, 46, 0xFFE0C030, square);                // b: yellow
    padButton(image, 0, 92, 0xFF70C0F0, bar);                   // c: light blue
    padButton(image, 0, 138, 0xFF909090, rotated(arrowUp, 2));  // down
    padButton(image, 133, 0, 0xFF909090, rotated(arrowUp, 3));  // left
    padButton(image, 133, 46, 0xFF909090, rotated(arrowUp, 1)); // right
    padButton(image, 133, 92, 0xFF909090, arrowUp);             // up
    padButton(image, 266, 0, 0xFF3050E0, rotated(letterA, 2));  // x: blue
    padButton(image, 133, 138, 0xFF40B040, rotated(bar, 1));    // y: green
    disc(image, 266 + 42, 46 + 42, 42, 0xFF202020);             // base
    disc(image, 266 + 42, 46 + 42, 40, 0xFF505050);
    disc(image, 266 + 26, 131 + 26, 26, 0xFF101010); // thumb
    disc(image, 266 + 26, 131 + 26, 24, 0xFF282828);
    return image;
}

const uint32_t kBaseColors[6] = {0xFFFF00FF, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF0000};

// The maker's mark: a ring with a tail, cut into six coloured sectors. "part" "fill" gives the
// whole mark, "stroke" its outline only, each pixel in its sector's colour.
Image splashLogo(const JsonFields& p)
{
    std::string part = p.text("part", nullptr);
    const int w = 38, h = 27;
    Image shape(w, h);
    const double cx = 19, cy = 13;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            double dx = (x + 0.5 - cx) / 17.5, dy = (y + 0.5 - cy) / 12.5;
            double r = std::hypot(dx, dy);
            bool ring = r <= 1.0 && r >= 0.55;
            bool tail = y >= 19 && y < 27 && x - y >= 5 && x - y <= 10;
            if (!ring && !tail)
                continue;
            double angle = std::atan2(dy, dx) + kPi; // 0..2pi, from the left going clockwise on screen
            int sector = std::clamp(static_cast<int>(angle / (2 * kPi) * 6), 0, 5);
            shape.set(x, y, kBaseColors[sector]);
        }
    if (part == "fill")
        return shape;
    if (part != "stroke")
        p.fail("part must be fill or stroke");
    Image stroke(w, h);
    Image edges = outlined(shape, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (edges.at(x, y) == 1)
                stroke.set(x, y, shape.at(x, y));
    return stroke;
}

// The maker's badge: a dark plate in a gold frame with the six colours across it.
Image splashBadge(const JsonFields&)
{
    const int w = 36, h = 13;
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner)
                continue;
            bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            uint32_t c = frame ? 0xFFC89B3C : 0xFF1E1A2A;
            if (!frame && (x == 1 || y == 1))
                c = 0xFF3A3350;
            if (y >= 4 && y <= 8 && x >= 4 && x < 32)
                c = kBaseColors[(x - 4) / 5 < 6 ? (x - 4) / 5 : 5];
            if (y >= 4 && y <= 8 && x >= 4 && x < 32 && (x - 4) % 5 == 4)
                c = 0xFF1E1A2A;
            image.set(x, y, c);
        }
    return image;
}

} // namespace

void registerEngineArtGenerators()
{
    registerImageGenerator("polygonLogo", polygonLogo);
    registerImageGenerator("transTile", transTile);
    registerImageGenerator("rampGradient", rampGradient);
    registerImageGenerator("glow", glow);
    registerImageGenerator("vignette", vignette);
    registerImageGenerator("bevelButton", bevelButton);
    registerImageGenerator("arrowCursor", arrowCursor);
    registerImageGenerator("virtualPad", virtualPad);
    registerImageGenerator("splashLogo", splashLogo);
    registerImageGenerator("splashBadge", splashBadge);
}

} // namespace assetc
