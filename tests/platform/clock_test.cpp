// The clock's test seam: offsets that are no usable number of seconds are
// no offset at all.
#include "platform/clock.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Seconds from the real time of day to the clock's, folded into (-43200, 43200].
double shift()
{
    const double real = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    double difference = std::fmod(platform::timeOfDay() - real, 86400.0);
    if (difference > 43200.0) difference -= 86400.0;
    if (difference <= -43200.0) difference += 86400.0;
    return difference;
}

}  // namespace

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offsets_data();
    void offsets();
};

// Read from the environment once, at the first use of the clock.
void ClockTest::initTestCase()
{
    qputenv("TAVROLIN_CLOCK_OFFSET", "nan");
    QVERIFY(std::fabs(shift()) < 1.0);
}

void ClockTest::offsets_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("expected");  // the clock's shift, folded into half a day either way
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("an hour") << 3600.0 << 3600.0;
    QTest::newRow("an hour back") << -3600.0 << -3600.0;
    QTest::newRow("a whole day") << 86400.0 << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinity") << infinity << 0.0;
    QTest::newRow("minus infinity") << -infinity << 0.0;
    QTest::newRow("1e308") << 1e308 << 0.0;
    QTest::newRow("just beyond a day") << 86401.0 << 0.0;
    QTest::newRow("just beyond a day back") << -86401.0 << 0.0;
}

void ClockTest::offsets()
{
    QFETCH(double, offset);
    QFETCH(double, expected);
    platform::setClockOffset(offset);
    const double actual = shift();
    platform::setClockOffset(0.0);
    // Single precision near the end of a day is good to about 8 ms.
    QVERIFY2(std::fabs(actual - expected) < 1.0, qPrintable(QString::number(actual)));
}

QTEST_GUILESS_MAIN(ClockTest)
#include "clock_test.moc"
