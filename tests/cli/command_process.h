#pragma once

// The subcommands as a user runs them: the real program in its own process, with private
// per-user folders, its exit code, its standard output and error, and the store's bytes.

#include "data/draw_csv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace lotto {

struct Finished
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CommandProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath("runtime");
        QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    }

    // Runs the program with `arguments`; `prepare` may redirect its channels (or run another
    // program) first.
    Finished run(const QStringList& arguments, const QByteArray& input = {},
                 const std::function<void(QProcess&)>& prepare = {})
    {
        QProcess process;
        process.setProgram(LOTTO_PROGRAM_PATH);
        process.setArguments(arguments);
        if (prepare)
            prepare(process);
        process.start();
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    QString file(const QString& name, const std::string& text)
    {
        QFile out(home.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return out.fileName();
    }

    QString storePath() const { return home.filePath("data/lotto648/draws.sqlite"); }
    QByteArray storeBytes() const
    {
        QFile in(storePath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(no store)");
    }

    // The built-in history followed by `lines`.
    static std::string builtInWith(const std::string& lines)
    {
        return std::string(builtInDrawCsv()) + lines;
    }

    QTemporaryDir home;
};

} // namespace lotto
