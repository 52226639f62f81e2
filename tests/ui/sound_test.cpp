// The sound slot: a slot that cannot open stays disabled for good, whatever
// it is told later; a playable file opens where the machine has sound.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "gemora_sound.h"

namespace {

// Runs the test in a fresh working directory, where the slots look for
// their files, and goes back afterwards.
class SoundSlot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Carpeta.isValid());
        Anterior = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Carpeta.path()));
    }
    void TearDown() override { QDir::setCurrent(Anterior); }

    QTemporaryDir Carpeta;
    QString Anterior;
};

TEST_F(SoundSlot, MissingFileDisablesTheSlotForGood) {
    for (const bool Esperar : {false, true}) {
        SCOPED_TRACE(Esperar ? "waiting" : "not waiting");
        TSoundSlot Slot(QStringLiteral("logo.wav"));
        EXPECT_TRUE(Slot.Enabled()) << "enabled from creation";
        Slot.SetWait(Esperar);
        EXPECT_FALSE(Slot.Open());
        EXPECT_TRUE(Slot.Failed());
        EXPECT_FALSE(Slot.Enabled());

        Slot.SetEnabled(true);  // the sound switch turned on
        EXPECT_FALSE(Slot.Enabled());
        Slot.Play();
        EXPECT_FALSE(Slot.IsPlaying());

        // The file turning up later changes nothing: a slot opens once.
        QFile::copy(QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/logo.wav"), QStringLiteral("logo.wav"));
        EXPECT_FALSE(Slot.Open());
        Slot.SetEnabled(true);
        EXPECT_FALSE(Slot.Enabled());
        QFile::remove(QStringLiteral("logo.wav"));
    }
}

// Malformed wave files never reach the audio system (Qt's loader can hang
// on them): each is refused, and its slot fails at once, with or without a
// sound output.
TEST_F(SoundSlot, MalformedWaveFilesAreRefused) {
    QFile Bueno(QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/Gema.Wav"));
    ASSERT_TRUE(Bueno.open(QIODevice::ReadOnly));
    const QByteArray Wav = Bueno.readAll();
    ASSERT_TRUE(ArchivoWavValido(Bueno.fileName()));
    auto Con = [&](int Pos, const QByteArray& Bytes) {
        QByteArray b = Wav;
        b.replace(Pos, Bytes.size(), Bytes);
        return b;
    };
    const struct {
        const char* Que;
        QByteArray Bytes;
    } Casos[] = {
        {"empty", QByteArray()},
        {"junk after the header", QByteArray("RIFF\x04\x00\x00\x00WAVEjunk", 16)},
        {"not RIFF", Con(0, "RIFX")},
        {"not WAVE", Con(8, "AVI ")},
        {"cut short inside the data", Wav.left(Wav.size() - 10)},
        {"no data chunk", Wav.left(36)},
        {"a format Qt cannot play", Con(20, QByteArray("\x02\x00", 2))},
        {"12-bit samples", Con(34, QByteArray("\x0c\x00", 2))},
    };
    for (const auto& k : Casos) {
        QFile f(QStringLiteral("malo.wav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.Bytes);
        f.close();
        EXPECT_FALSE(ArchivoWavValido(f.fileName())) << k.Que;
        TSoundSlot Slot(QStringLiteral("malo.wav"));
        Slot.SetWait(true);
        EXPECT_FALSE(Slot.Open()) << k.Que;
        EXPECT_FALSE(Slot.IsOpen()) << k.Que;
    }
    for (const char* Nombre : {"Aviso.wav", "Gema.Wav", "logo.wav", "fin.wav"})
        EXPECT_TRUE(ArchivoWavValido(QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/") + QLatin1String(Nombre))) << Nombre;
}

TEST_F(SoundSlot, FileIsLookedForInTheWorkingDirectory) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/Gema.Wav"), QStringLiteral("Gema.Wav")));
    QFile Roto(QStringLiteral("roto.wav"));
    ASSERT_TRUE(Roto.open(QIODevice::WriteOnly));
    Roto.write("RIFF\x04\x00\x00\x00WAVEjunk", 16);
    Roto.close();

    TSoundSlot Bueno(QStringLiteral("Gema.Wav"));
    Bueno.SetWait(true);
    TSoundSlot Malo(QStringLiteral("roto.wav"));
    Malo.SetWait(true);
    const bool Bien = Bueno.Open();
    const bool Mal = Malo.Open();

    EXPECT_FALSE(Mal) << "an unplayable file";
    EXPECT_FALSE(Malo.Enabled());
    if (QMediaDevices::audioOutputs().isEmpty()) {
        // No sound output on this machine: every slot is disabled at once.
        EXPECT_FALSE(Bien);
        EXPECT_FALSE(Bueno.Enabled());
        GTEST_SKIP() << "no audio output: the playable case cannot be checked here";
    }
    EXPECT_TRUE(Bien);
    EXPECT_TRUE(Bueno.IsOpen());
    EXPECT_TRUE(Bueno.Enabled());
    Bueno.SetEnabled(false);
    EXPECT_FALSE(Bueno.Enabled());
    Bueno.SetEnabled(true);
    EXPECT_TRUE(Bueno.Enabled());
}

}  // namespace
