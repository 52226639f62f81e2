// One QApplication for all the widget tests, on the offscreen platform
// unless the environment names another one.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Aplicacion(argc, argv);
    Q_INIT_RESOURCE(gemora);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
