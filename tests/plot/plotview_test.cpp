/*
 * Checks the geometry of the root plot without drawing anything: a view takes roots, maps points
 * between plane and picture, and lays out a scene of marks, rings and labels. The tests share one
 * picture size and one text measure of fixed width, so expected positions can be calculated
 * directly. A view keeps its roots, scale and zoom between calls, and positions are valid only for
 * the state in which they were taken. The first tests check single mappings and texts, the last
 * one whole scenes in views where labels and rings would crowd.
 */
#include "plot/plotview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using korventa::calculation::Root;
using korventa::plot::Label;
using korventa::plot::Mark;
using korventa::plot::PlotView;
using korventa::plot::Point;
using korventa::plot::Scene;
using korventa::plot::Size;
using korventa::plot::TextMetrics;
using korventa::verify::LineCertificate;

// The centre, about which the fitted plane is laid out, is at (200, 150).
const Size Picture{400, 300};

// A face of 7 pixels per character, as a plain monospaced font.
const TextMetrics Metrics{[](std::string_view text) {
                              // Counts characters and not bytes: the bytes of a UTF-8 character
                              // after its first have the form 10xxxxxx and are skipped. "10³⁰⁰" is
                              // thus 5 characters, 35 pixels wide.
                              double characters = 0;
                              for (const char c : text)
                                  characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                              return 7.0 * characters;
                          },
                          10.0, 13.0};

// Only position and certificate are filled in; text, exact form and digits stay empty.
Root root(double x, double y, std::optional<LineCertificate> certificate = {})
{
    return {"", {x, y}, certificate, {}, {}};
}

// Gives roots without certificates, so their multiplicity counts as unknown.
std::vector<Root> points(const std::vector<Point>& roots)
{
    std::vector<Root> plotted;
    for (const Point& z : roots)
        plotted.push_back(root(z.x, z.y));
    return plotted;
}

// Serves the failure message that lists the labels found when an expected one is absent.
std::vector<std::string> texts(const std::vector<Label>& labels)
{
    std::vector<std::string> all;
    for (const Label& label : labels)
        all.push_back(label.text);
    return all;
}

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(PlotMarks, EqualRootsMergeWithTheirMultiplicity)
{
    // Counted where nothing is known; a known multiplicity holds per line.
    std::vector<Mark> marks = korventa::plot::plotMarks(
        std::vector<Root>{root(0, 0), root(0, 0), root(0, 0), root(1, 0)});
    // Three uncertified roots at 0 merge into one mark that counts them; the one at 1 stays alone.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].multiplicity, 3);
    EXPECT_EQ(marks[1].multiplicity, 1);

    marks = korventa::plot::plotMarks(std::vector<Root>{
        root(2, 1, LineCertificate{1e-3, 2}), root(2, 1, LineCertificate{2e-3, 2}),
        root(2, -1, LineCertificate{0, 2}), root(2, -1, LineCertificate{0, 2})});
    ASSERT_EQ(marks.size(), 2u);
    // Both lines at 2 + i already state multiplicity 2, so merging must not add them up to 4.
    EXPECT_EQ(marks[0].multiplicity, 2);
    // The merged mark keeps the larger of the two radii, 1e-3 and 2e-3, so it covers both
    // certificates.
    EXPECT_EQ(marks[0].certificateRadius, 2e-3);
    EXPECT_EQ(marks[1].multiplicity, 2);
}

TEST(PlotView, FitsRootsAndUnitCircleOnOneScale)
{
    // x^3 - x^2 - x - 3: the plane from -1 to 2.13 across, -1.04 to 1.04 up.
    PlotView view;
    const std::vector<Point> roots{
        {2.1303954, 0}, {-0.5651977, 1.0434274}, {-0.5651977, -1.0434274}};
    view.setRoots(points(roots));
    // The left edge comes from the unit circle, as no root lies left of -0.57; the other three
    // come from the roots, which reach beyond 1.
    const double left = -1, right = 2.1303954, bottom = -1.0434274, top = 1.0434274;
    // The smaller of the two scales serves both directions: everything fits and the circle stays
    // round.
    const double scale = std::min((Picture.width - 2 * PlotView::FitMargin) / (right - left),
                                  (Picture.height - 2 * PlotView::FitMargin) / (top - bottom));
    for (const Point& z : roots) {
        const Point at = view.toPicture(z.x, z.y, Picture);
        EXPECT_NEAR(at.x, Picture.width / 2 + (z.x - (left + right) / 2) * scale, 1e-9);
        // Picture y grows downwards while the imaginary part grows upwards, hence the minus sign.
        EXPECT_NEAR(at.y, Picture.height / 2 - (z.y - (bottom + top) / 2) * scale, 1e-9);
        // fromPicture must undo toPicture for the same picture size.
        const Point back = view.fromPicture(at, Picture);
        EXPECT_NEAR(back.x, z.x, 1e-12);
        EXPECT_NEAR(back.y, z.y, 1e-12);
    }
}

TEST(PlotView, ZoomKeepsThePointUnderTheAnchorAndResetFitsAgain)
{
    PlotView view;
    view.setRoots(points({{2.1303954, 0}, {-0.5651977, 1.0434274}}));
    const Point root = view.toPicture(2.1303954, 0, Picture);
    const Point other = view.toPicture(-0.5651977, 1.0434274, Picture);
    // The factor is 1.25 squared, two of the wheel steps used further down.
    view.zoomAt(root, 1.5625, Picture);
    EXPECT_LT(distance(view.toPicture(2.1303954, 0, Picture), root), 1e-9);
    // Distances from the anchor must grow by exactly the zoom factor, which also rules out a shift
    // of the view.
    EXPECT_NEAR(distance(view.toPicture(-0.5651977, 1.0434274, Picture), root),
                1.5625 * distance(other, root), 1e-9);
    view.reset();
    // The point is back where it was before the zoom, so reset restores the fit for the current
    // roots.
    EXPECT_LT(distance(view.toPicture(-0.5651977, 1.0434274, Picture), other), 1e-9);
}

TEST(PlotView, LogarithmicScaleSeparatesMagnitudesAndKeepsTheArgument)
{
    PlotView view;
    view.setRoots(points({{1e-6, 0}, {1e-5, 0}, {0, -1e6}}));
    view.setLogarithmic(true);
    const Point small = view.toPicture(1e-6, 0, Picture);
    const Point tenfold = view.toPicture(1e-5, 0, Picture);
    const Point large = view.toPicture(0, -1e6, Picture);
    const Point origin = view.toPicture(0, 0, Picture);
    // One decade per ring, the smallest root's decade at radius 1.
    EXPECT_NEAR(tenfold.x - small.x, small.x - origin.x, 1e-9);
    // From 1e-6 at radius 1 to 1e6 are twelve decades more, so this root lies at radius 13. It
    // sits on the negative imaginary axis and thus below the origin.
    EXPECT_NEAR(large.y - origin.y, 13 * (small.x - origin.x), 1e-9);
    EXPECT_NEAR(large.x, origin.x, 1e-9);
    const Point back = view.fromPicture(tenfold, Picture);
    // Compared as a ratio, because an absolute tolerance of 1e-9 would be loose for a value of
    // 1e-5.
    EXPECT_NEAR(back.x / 1e-5, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-20);
}

TEST(PlotView, PositionTextResolvesOnePixel)
{
    PlotView view;
    view.setRoots(points({{2.1303954, 0}, {-0.5651977, 1.0434274}}));
    // The plane is at least 3.13 wide on at most 400 pixels, so a pixel spans 0.0078 or more and
    // three decimals suffice to tell neighbours apart.
    EXPECT_EQ(view.positionText(view.toPicture(1.5, -0.75, Picture), Picture), "1.500 -0.750·i");
    view.setLogarithmic(true);
    // The picture point is calculated anew, since the change of scale moves the same number to
    // another pixel.
    EXPECT_EQ(view.positionText(view.toPicture(1.5, -0.75, Picture), Picture), "1.5 -0.75·i");
    // Significant digits, not three hundred decimals, for a root at 10^300.
    view.setLogarithmic(false);
    view.setRoots(points({{1e300, 0}}));
    EXPECT_EQ(view.positionText(view.toPicture(1e300, 0, Picture), Picture), "1e+300 +0·i");
}

// A view that piled rings and labels into a grey smear, or ran labels into
// each other and over the picture's edge.
struct Crowded {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<Point> roots;
    bool logarithmic;
    int wheelSteps;         // zoomed in by a quarter each, about the first root
    std::string wholeLabel; // a label that must be shown whole, if any
};

class CrowdedTest : public testing::TestWithParam<Crowded> {};

TEST_P(CrowdedTest, LabelsAndRingsThinnedToWhatFits)
{
    const Crowded& row = GetParam();
    PlotView view;
    std::vector<Root> roots = points(row.roots);
    // A multiple root.
    roots.push_back(root(row.roots.front().x, row.roots.front().y, LineCertificate{0, 3}));
    view.setRoots(roots);
    view.setLogarithmic(row.logarithmic);
    // Taken once, before zooming: zoomAt keeps the point under the anchor in place, so the root
    // stays there through all the steps. Five hundred steps of 1.25 ask for a factor of about
    // 3e48.
    const Point anchor = view.toPicture(row.roots.front().x, row.roots.front().y, Picture);
    for (int step = 0; step < row.wheelSteps; ++step)
        view.zoomAt(anchor, 1.25, Picture);
    const Scene scene = view.scene(Picture, Metrics);

    // Tick labels and mark labels go into one list, so that overlaps between the two kinds are
    // found too.
    std::vector<Label> labels = scene.labels;
    labels.insert(labels.end(), scene.markLabels.begin(), scene.markLabels.end());
    // A logarithmic view that was zoomed in is exempt, as two tick labels are not demanded there.
    if (row.wheelSteps == 0 || !row.logarithmic) {
        EXPECT_GE(scene.labels.size(), 2u);
    }
    // Only the repeated first root has a multiplicity above 1, and it must keep its label however
    // crowded the view is.
    EXPECT_EQ(scene.markLabels.size(), 1u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(labels[i].box.inside(Picture)) << labels[i].text;
        // The box must have the full width of its text, so a label cannot fit by being measured
        // short.
        EXPECT_EQ(labels[i].box.width, Metrics.width(labels[i].text));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].box.overlaps(labels[j].box))
                << labels[i].text << " runs into " << labels[j].text;
    }
    // No mark covers a label: the labels give way.
    for (const Point& mark : scene.marks)
        for (const Label& label : scene.labels)
            EXPECT_FALSE(label.box.overlaps(korventa::plot::markBox(mark)))
                << "a mark at " << mark.x << ", " << mark.y << " covers " << label.text;
    // Tick labels tell their ticks apart.
    for (std::size_t i = 1; i < scene.labels.size(); ++i)
        EXPECT_NE(scene.labels[i].text, scene.labels[i - 1].text);
    // The difference is signed, so the rings must also be listed from the inside outwards.
    for (std::size_t i = 1; i < scene.rings.size(); ++i)
        EXPECT_GE(scene.rings[i] - scene.rings[i - 1], PlotView::LeastRingSpacing);
    // Holds under deep zoom as well; linear views need not have rings.
    if (row.logarithmic) {
        EXPECT_GE(scene.rings.size(), 2u);
    }
    if (!row.wholeLabel.empty()) {
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const Label& l) { return l.text == row.wholeLabel; }))
            << "no label " << row.wholeLabel << " among " << testing::PrintToString(texts(labels));
    }
}

// Each row becomes a test of its own. The rows pair extreme magnitudes, twelve decades in one view
// and deep zoom with either scale; an empty last field asks for no particular label.
INSTANTIATE_TEST_SUITE_P(
    Views, CrowdedTest,
    testing::Values(
        Crowded{"RootsAt1e300", {{1e300, 0}, {-1e300, 0}, {0, 1e300}}, false, 0, "1e+300"},
        Crowded{"RootsAt1e300Logarithmic", {{1e300, 0}, {0, -1e300}}, true, 0, "10³⁰⁰"},
        Crowded{"TwelveDecadesLogarithmic",
                {{1e-6, 0}, {1e-3, 1e-3}, {1, 0}, {-1e3, 0}, {0, 1e6}},
                true,
                0,
                "10⁵"},
        Crowded{"TwelveDecadesLinear", {{1e-6, 0}, {1, 0}, {-1e3, 0}, {0, 1e6}}, false, 0, ""},
        Crowded{"FiveHundredWheelSteps", {{2.1303954, 0}, {-0.5651977, 1.0434274}}, false, 500, ""},
        Crowded{"FiveHundredWheelStepsLogarithmic",
                {{2.1303954, 0}, {1e-6, 0}, {-1e8, 0}},
                true,
                500,
                ""},
        Crowded{"DeepZoomAtALargeRoot", {{123456.789, 0}, {0, 1}}, false, 90, ""}),
    [](const testing::TestParamInfo<Crowded>& row) { return std::string(row.param.name); });

} // namespace
