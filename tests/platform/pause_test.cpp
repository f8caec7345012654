#include "common/helpers.h"
#include "platform/clock.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class PauseTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { platform::setClockOffset(0.0); }

    // The elapsed test comes before the first dispatch: nothing waiting runs.
    void nothingDispatchedForNoWait_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::newRow("zero") << 0.0f;
        QTest::newRow("negative") << -3.0f;
    }
    void nothingDispatchedForNoWait()
    {
        QFETCH(float, seconds);
        bool ran = false;
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        QElapsedTimer clock;
        clock.start();
        Pause(seconds);
        QVERIFY(!ran);
        QVERIFY(clock.elapsed() < 100);
        QTRY_VERIFY(ran);  // it was only waiting
    }

    // Messages are dispatched during the wait, and the wait lasts its time.
    void dispatchesWhileWaiting()
    {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(50);
        QElapsedTimer clock;
        clock.start();
        Pause(1.0f);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 990 && elapsed < 2500, qPrintable(QString::number(elapsed)));
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    // Across midnight the start mark moves back a day; the wait still ends on time.
    void waitAcrossMidnight()
    {
        const double now = platform::timeOfDay();
        platform::setClockOffset(86399.6 - now);  // 0.4 s before midnight
        QElapsedTimer clock;
        clock.start();
        Pause(1.0f);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(platform::timeOfDay() < 5.0f, "the clock did pass midnight");
        QVERIFY2(elapsed >= 950 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    }
};

QTEST_MAIN(PauseTest)
#include "pause_test.moc"
