// Reads a 10,000-station directory answer (the radio tests' generated list, hostile entries
// included) and filters it as a user types, printing the median and the worst figure of each:
// the targets are 100 ms per parse and 5 ms per keystroke.
//
//   radio_stations_bench [--runs N]

#include "bench_support.h"
#include "radio/radio_station_list.h"
#include "radio/radio_directory_fixture.h" // tests/radio

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int stationCount = 10000;
constexpr double parseTargetMs = 100;
constexpr double keystrokeTargetMs = 5;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(Bench::Goals &goals, const char *what, const QList<double> &times, double targetMs)
{
    const double median = Bench::median(times);
    const double worst = *std::max_element(times.cbegin(), times.cend());
    std::printf("%s_median_ms=%.3f\n%s_worst_ms=%.3f\n", what, median, what, worst);
    goals.check(QStringLiteral("radio, %1 of 10,000 stations: median under %2 ms").arg(QLatin1String(what)).arg(targetMs),
                Bench::ms(median), median < targetMs);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 15;

    const QByteArray body = RadioDirectoryFixture::stations(stationCount);
    std::printf("body_bytes=%lld\n", qint64(body.size()));

    QList<double> parseTimes;
    QList<RadioStation> stations;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        Result<RadioStationList> parsed = parseRadioStationList(body);
        parseTimes << elapsedMs(timer);
        if (!parsed) {
            std::fprintf(stderr, "parse failed: %s\n", qPrintable(parsed.error()));
            return Bench::notMeasured(QStringLiteral("radio, parse of 10,000 stations"), QStringLiteral("the parse failed"));
        }
        stations = std::move(parsed).value().stations;
    }
    std::printf("stations=%lld\n", qint64(stations.size()));

    // Every prefix of a few searches, as each keystroke filters the whole list again.
    QList<double> keystrokeTimes;
    qsizetype matches = 0;
    for (int run = 0; run < runs; ++run)
        for (const QString &typed : {QStringLiteral("classic rock 99"), QStringLiteral("RADIO CAF\u00c9"),
                                     QStringLiteral("\u0625\u0630\u0627\u0639\u0629"), QStringLiteral("zzz")})
            for (qsizetype length = 1; length <= typed.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                matches += filterStationsByName(stations, typed.left(length)).size();
                keystrokeTimes << elapsedMs(timer);
            }
    std::printf("matches=%lld\n", qint64(matches));

    Bench::Goals goals;
    report(goals, "parse", parseTimes, parseTargetMs);
    report(goals, "keystroke", keystrokeTimes, keystrokeTargetMs);
    return goals.finish();
}
