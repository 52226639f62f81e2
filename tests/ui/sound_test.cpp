// The sound slot: a slot that cannot open stays disabled for good, whatever
// it is told later; a playable file opens where the machine has sound, and
// plays at every play, also over a playing that still sounds. Data files
// are found in the working folder first, then beside the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "gemora_datos.h"
#include "gemora_sound.h"
#include "gemora_wav.h"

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

// Every sample layout the slot accepts becomes the same 16-bit samples:
// one frame of two channels, the left at full scale, the right at minus
// half scale.
TEST_F(SoundSlot, SamplesAreReadAs16Bits) {
    auto Wav = [](quint16 Tipo, quint16 Bits, const QByteArray& Cuadro) {
        auto n16 = [](quint16 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); };
        auto n32 = [&](quint32 v) { return n16(quint16(v & 0xFFFF)) + n16(quint16(v >> 16)); };
        const quint16 Bloque = quint16(2 * Bits / 8);
        QByteArray Fmt = n16(Tipo) + n16(2) + n32(8000) + n32(8000u * Bloque) + n16(Bloque) + n16(Bits);
        QByteArray Cuerpo = "WAVEfmt " + n32(quint32(Fmt.size())) + Fmt + "data" + n32(quint32(Cuadro.size())) + Cuadro;
        return "RIFF" + n32(quint32(Cuerpo.size())) + Cuerpo;
    };
    const float Uno = 1.0F, MenosMedio = -0.5F;
    const struct {
        const char* Que;
        QByteArray Bytes;
    } Casos[] = {
        {"8 bits", Wav(1, 8, QByteArray("\xff\x40", 2))},
        {"16 bits", Wav(1, 16, QByteArray("\xff\x7f\x00\xc0", 4))},
        {"24 bits", Wav(1, 24, QByteArray("\x00\xff\x7f\x00\x00\xc0", 6))},
        {"32 bits", Wav(1, 32, QByteArray("\x00\x00\xff\x7f\x00\x00\x00\xc0", 8))},
        {"32-bit float", Wav(3, 32,
                             QByteArray(reinterpret_cast<const char*>(&Uno), 4) +
                                 QByteArray(reinterpret_cast<const char*>(&MenosMedio), 4))},
    };
    for (const auto& k : Casos) {
        QFile f(QStringLiteral("forma.wav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.Bytes);
        f.close();
        TSonidoWav Sonido;
        ASSERT_TRUE(LeerWav(f.fileName(), Sonido)) << k.Que;
        EXPECT_EQ(Sonido.Frecuencia, 8000) << k.Que;
        EXPECT_EQ(Sonido.Canales, 2) << k.Que;
        ASSERT_EQ(Sonido.Muestras.size(), 4) << k.Que;
        const auto* m = reinterpret_cast<const qint16*>(Sonido.Muestras.constData());
        EXPECT_NEAR(m[0], 32767, 256) << k.Que;
        EXPECT_NEAR(m[1], -16384, 1) << k.Que;
    }
}

// Data files: the working folder first, then the folder beside the program.
TEST_F(SoundSlot, DataFilesAreFoundInTheFoldersInOrder) {
    const QStringList Carpetas = CarpetasDeDatos();
    ASSERT_EQ(Carpetas.size(), 2);
    EXPECT_EQ(Carpetas[0], QDir::currentPath());
    EXPECT_EQ(Carpetas[1], QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/gemora"));

    QTemporaryDir Otra;
    ASSERT_TRUE(QDir().mkpath(Otra.path()));
    for (const QString& Carpeta : {QDir::currentPath(), Otra.path()}) {
        QFile f(Carpeta + "/Gema.Wav");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList Orden{QDir::currentPath(), Otra.path()};
    EXPECT_EQ(BuscarArchivo("Gema.Wav", Orden), QDir::current().absoluteFilePath("Gema.Wav"));
    QFile::remove("Gema.Wav");
    EXPECT_EQ(BuscarArchivo("Gema.Wav", Orden), Otra.path() + "/Gema.Wav");
    EXPECT_EQ(BuscarArchivo("logo.wav", Orden), QString());
    QDir().mkdir("fin.wav");  // a folder is not the file
    EXPECT_EQ(BuscarArchivo("fin.wav", Orden), QString());

    // The help: the same folders, then the path fixed at build time.
    EXPECT_EQ(BuscarAyuda("/nowhere/Wingemora.hlp"), "/nowhere/Wingemora.hlp");
    QFile h("Wingemora.hlp");
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.close();
    EXPECT_EQ(BuscarAyuda("/nowhere/Wingemora.hlp"), QDir::current().absoluteFilePath("Wingemora.hlp"));

    // A slot opens the file of the first folder that has it.
    TSoundSlot Slot("Gema.Wav");
    Slot.SetFolders({QDir::currentPath(), QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR)});
    if (Slot.Open()) {
        EXPECT_EQ(Slot.Path(), QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/Gema.Wav"));
    }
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
    if (!TSoundSlot::HaySalidaDeSonido()) {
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

// Every play is a playing of its own: one asked for while the sound still
// sounds starts it again over the first (the server mixes them), up to
// MaxSimultaneos at once; a sound whose playing has ended starts from its
// start, however often. The sound switch turned off and on brings it back.
TEST_F(SoundSlot, EveryPlayIsHeardEvenOverItself) {
    if (!TSoundSlot::HaySalidaDeSonido()) GTEST_SKIP() << "no audio output";
    TSoundSlot Slot(QStringLiteral("Gema.Wav"));
    Slot.SetFolders({QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR)});
    Slot.SetWait(true);
    ASSERT_TRUE(Slot.Open());
    ASSERT_GT(Slot.DurationMs(), 0);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Slot.IsPlaying());
        ASSERT_TRUE(Slot.Play());
        EXPECT_TRUE(Slot.IsPlaying());
        EXPECT_TRUE(Slot.Play()) << "still playing: played again over it";
        EXPECT_EQ(Slot.Sonando(), 2);
        QTest::qWait(int(Slot.DurationMs()) + 60);
        if (i == 5) {
            Slot.SetEnabled(false);
            EXPECT_FALSE(Slot.Play());
            EXPECT_FALSE(Slot.IsPlaying());
            Slot.SetEnabled(true);
        }
    }
    // A burst: the plays beyond the limit are left out, and the slot goes on.
    for (int i = 0; i < TSoundSlot::MaxSimultaneos + 3; ++i) EXPECT_TRUE(Slot.Play()) << i;
    EXPECT_EQ(Slot.Sonando(), TSoundSlot::MaxSimultaneos);
    QTest::qWait(int(Slot.DurationMs()) + 60);
    EXPECT_EQ(Slot.Sonando(), 0);
    EXPECT_TRUE(Slot.Play());
    EXPECT_EQ(Slot.Sonando(), 1);
    EXPECT_FALSE(Slot.Failed());
}

}  // namespace
