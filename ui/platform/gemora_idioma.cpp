#include "gemora_idioma.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>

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

void AplicarIdioma(QFileDialog& Dialogo) {
    // The detail view's columns of sizes (1) and dates (3); the list view
    // shows names only.
    if (auto* Vista = Dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        auto* Delegado = new TFechasEnIdioma(Vista);
        Vista->setItemDelegateForColumn(1, Delegado);
        Vista->setItemDelegateForColumn(3, Delegado);
    }
}

void TFechasEnIdioma::initStyleOption(QStyleOptionViewItem* Opcion, const QModelIndex& Indice) const {
    QStyledItemDelegate::initStyleOption(Opcion, Indice);
    const auto* Archivos = qobject_cast<const QFileSystemModel*>(Indice.model());
    if (Archivos == nullptr) return;
    if (Indice.column() == 1 && !Archivos->isDir(Indice))
        Opcion->text = Opcion->locale.formattedDataSize(Archivos->size(Indice));
    else if (Indice.column() == 3)
        Opcion->text = Opcion->locale.toString(Archivos->lastModified(Indice), QLocale::ShortFormat);
}
