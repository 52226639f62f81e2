#include "gemora_idioma.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// The texts of Qt's file dialogs that Debian's Spanish catalogues lack (Qt
// 6 moved them to a context of their own); every other text is left to
// the catalogues.
class TTextosQueFaltan : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* Contexto, const char* Texto, const char*, int) const override {
        if (Contexto == nullptr || Texto == nullptr || std::strcmp(Contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static constexpr struct {
            const char* Ingles;
            const char* Espanol;
        } Textos[] = {
            {"Folder", "Carpeta"}, {"Drive", "Unidad"},        {"Shortcut", "Acceso directo"},
            {"Alias", "Alias"},    {"Unknown", "Desconocido"},
        };
        for (const auto& t : Textos)
            if (std::strcmp(Texto, t.Ingles) == 0) return QString::fromUtf8(t.Espanol);
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The dialog's file list with its dates and sizes written in the default
// locale; sorting still works on the values underneath.
class TArchivosEnIdioma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& Indice, int Papel) const override {
        const auto* Archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (Papel == Qt::DisplayRole && Archivos != nullptr && Indice.isValid()) {
            const QModelIndex Origen = mapToSource(Indice);
            switch (Indice.column()) {
                case 1:
                    if (!Archivos->isDir(Origen)) return QLocale().formattedDataSize(Archivos->size(Origen));
                    break;
                case 3: return QLocale().toString(Archivos->lastModified(Origen), QLocale::ShortFormat);
                default: break;
            }
        }
        return QIdentityProxyModel::data(Indice, Papel);
    }
};

}  // namespace

QTranslator* InstalarTraduccionesQt(QCoreApplication& Aplicacion) {
    auto* Traductor = new QTranslator(&Aplicacion);
    // "qt_es" gathers the Spanish catalogues of every Qt module installed.
    if (!Traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(Traductor)) {
        delete Traductor;
        return nullptr;
    }
    return Traductor;
}

void PrepararIdioma(QCoreApplication& Aplicacion) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    InstalarTraduccionesQt(Aplicacion);
    // Asked first: installed last.
    auto* Faltan = new TTextosQueFaltan(&Aplicacion);
    QCoreApplication::installTranslator(Faltan);
}

void AplicarIdioma(QFileDialog& Dialogo) { Dialogo.setProxyModel(new TArchivosEnIdioma(&Dialogo)); }
