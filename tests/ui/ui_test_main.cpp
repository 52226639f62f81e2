// One QApplication for all the widget tests, on the offscreen platform
// unless the environment names another one. The settings and the data
// folder are Qt's test places under a home of the run's own, never the
// user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir Casa;
    if (!Casa.isValid()) return 1;
    qputenv("HOME", QFile::encodeName(Casa.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication Aplicacion(argc, argv);
    Q_INIT_RESOURCE(gemora);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
