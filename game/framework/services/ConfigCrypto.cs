using System;
using System.Globalization;
using System.IO;
using System.Runtime.CompilerServices;
using System.Security.Cryptography;
using System.Text;

// The game's ciphers and digests. DES (CBC, PKCS7) hides the local copies of
// the configuration files, AES (ECB, PKCS7) the local save files; both give
// and take Base64 text. They hide the files from a casual look and prove
// nothing about them: neither is authenticated, and DES is weak. CheckCode
// gives the four digits every game-server request carries.
//
// The keys, the digest and the check code's constants are settings, read on
// every call: the start-up sets the values that every build sharing the files
// (and the game server) uses; the defaults serve the tests and builds with
// nothing to share. No key is ever logged. Failures (a malformed Base64 text,
// a wrong block, a null text, a missing file) reach the caller.
public static class ConfigCrypto
{
    public const int DesKeyLength = 8;
    public const int DesIvLength = 8;
    public const int CheckCodeLength = 4;
    // The shortest digest HexDigest accepts.
    public const int MinDigestBytes = 16;
    private const int FileChunkBytes = 100;

    // The one cipher object of the operations that share theirs (EncryptStatic
    // and DecryptStatic, under s_RijndaelLock), with the platform's defaults:
    // 128-bit block, CBC, PKCS7, 256-bit key. The other operations make their
    // own each call.
    public static readonly Rijndael SharedAes;
    private static readonly object s_RijndaelLock = new object();

    private static string s_AesKeyText;
    private static byte[] s_DesIv;
    private static string s_DesKeyText;
    private static string s_RijndaelKeyText = "nexil-static-key";
    private static string s_RijndaelIVText = "nexil-static-iv";
    private static string s_DigestAlgorithm = "MD5";
    private static int[] s_CheckCodePositions = { 2, 10, 18, 26 };
    private static int s_CheckCodeModulus = 10;

    // Every setting has its value before any operation runs.
    static ConfigCrypto()
    {
        SharedAes = new RijndaelManaged();
        s_AesKeyText = "nexil-save-files-test-key-32char";
        s_DesIv = new byte[] { 0x4E, 0x58, 0x31, 0x09, 0x7A, 0x22, 0x5C, 0x6B };
        s_DesKeyText = "nx-cfg-1";
    }

    // Eight characters; the key is the UTF-8 bytes of the first eight.
    public static string DesKeyText
    {
        get { return s_DesKeyText; }
        set
        {
            if (value == null || value.Length < DesKeyLength)
                throw new ArgumentException("The DES key text needs " + DesKeyLength + " characters");
            s_DesKeyText = value;
        }
    }

    public static byte[] DesIv
    {
        get { return (byte[])s_DesIv.Clone(); }
        set
        {
            if (value == null || value.Length != DesIvLength)
                throw new ArgumentException("The DES initialisation vector needs " + DesIvLength + " bytes");
            s_DesIv = (byte[])value.Clone();
        }
    }

    // Its UTF-8 bytes are the key: 16, 24 or 32 of them.
    public static string AesKeyText
    {
        get { return s_AesKeyText; }
        set
        {
            int bytes = value != null ? Encoding.UTF8.GetByteCount(value) : 0;
            if (bytes != 16 && bytes != 24 && bytes != 32)
                throw new ArgumentException("The AES key text needs 16, 24 or 32 bytes");
            s_AesKeyText = value;
        }
    }

    // Cut or padded with spaces to the shared cipher's key length (FitKey).
    public static string RijndaelKeyText
    {
        get { return s_RijndaelKeyText; }
        set
        {
            if (value == null)
                throw new ArgumentNullException("value");
            s_RijndaelKeyText = value;
        }
    }

    // Cut or padded with spaces to the shared cipher's block length (FitIV).
    public static string RijndaelIVText
    {
        get { return s_RijndaelIVText; }
        set
        {
            if (value == null)
                throw new ArgumentNullException("value");
            s_RijndaelIVText = value;
        }
    }

    // The hash algorithm of HexDigest, by its platform name. Its digest must
    // have at least 16 bytes, so that every check-code position has a group.
    public static string DigestAlgorithm
    {
        get { return s_DigestAlgorithm; }
        set
        {
            using (HashAlgorithm algorithm = CreateDigest(value))
            {
                if (algorithm.HashSize < MinDigestBytes * 8)
                    throw new ArgumentException("The digest needs at least " + MinDigestBytes + " bytes");
            }
            s_DigestAlgorithm = value;
        }
    }

    // The four indices into the hexadecimal digest where the two-digit groups
    // of the check code start; each group must lie inside a 16-byte digest.
    public static int[] CheckCodePositions
    {
        get { return (int[])s_CheckCodePositions.Clone(); }
        set
        {
            if (value == null || value.Length != CheckCodeLength)
                throw new ArgumentException("The check code needs " + CheckCodeLength + " positions");
            foreach (int position in value)
            {
                if (position < 0 || position + 2 > MinDigestBytes * 2)
                    throw new ArgumentException("A check-code position lies outside the digest");
            }
            s_CheckCodePositions = (int[])value.Clone();
        }
    }

    // Each group, read as a hexadecimal number, becomes its remainder by this
    // modulus: one decimal digit, so 2 to 10.
    public static int CheckCodeModulus
    {
        get { return s_CheckCodeModulus; }
        set
        {
            if (value < 2 || value > 10)
                throw new ArgumentException("The check-code modulus must be 2 to 10");
            s_CheckCodeModulus = value;
        }
    }

    public static string DesEncrypt(string text)
    {
        using (DES des = NewDes())
            return Convert.ToBase64String(Transform(des.CreateEncryptor(), Encoding.UTF8.GetBytes(text)));
    }

    public static string DesDecrypt(string text)
    {
        if (text == null)
            throw new ArgumentNullException("text");
        using (DES des = NewDes())
            return DecryptText(des, Convert.FromBase64String(text));
    }

    // DesDecrypt of a cipher text held as the bytes of its file: decoded
    // straight from them when they are plain Base64 (the 64 letters and '='
    // padding alone, as DesEncrypt writes it); null when they are anything
    // else, for DesDecrypt to read, and report, as text.
    public static string DesDecryptFileBytes(byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        int length = bytes.Length;
        if (length % 4 != 0)
            return null;
        int padding = length > 0 && bytes[length - 1] == '=' ? (bytes[length - 2] == '=' ? 2 : 1) : 0;
        byte[] cipher = new byte[length / 4 * 3 - padding];
        if (!DecodePlainBase64(bytes, length, cipher))
            return null;
        using (DES des = NewDes())
            return DecryptText(des, cipher);
    }

    // True when the first length bytes of text are plain Base64 of exactly
    // the output's length, decoded into it; the engine decodes natively.
    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern bool DecodePlainBase64(byte[] text, int length, byte[] output);

    public static string AesEncrypt(string text)
    {
        using (Rijndael aes = NewAes())
            return Convert.ToBase64String(Transform(aes.CreateEncryptor(), Encoding.UTF8.GetBytes(text)));
    }

    public static string AesDecrypt(string text)
    {
        if (text == null)
            throw new ArgumentNullException("text");
        using (Rijndael aes = NewAes())
            return Encoding.UTF8.GetString(Transform(aes.CreateDecryptor(), Convert.FromBase64String(text)));
    }

    // The shared Rijndael object over FitKey and FitIV. It is shared, so the
    // two calls take its lock.
    public static string EncryptStatic(string text)
    {
        byte[] input = Encoding.UTF8.GetBytes(text);
        lock (s_RijndaelLock)
            return Convert.ToBase64String(Transform(SharedAes.CreateEncryptor(FitKey(), FitIV()), input));
    }

    public static string DecryptStatic(string text)
    {
        byte[] input = Convert.FromBase64String(text);
        lock (s_RijndaelLock)
            return Encoding.UTF8.GetString(Transform(SharedAes.CreateDecryptor(FitKey(), FitIV()), input));
    }

    // The key text cut or space-padded to the shared object's key length (32
    // bytes with its defaults), as ASCII bytes.
    public static byte[] FitKey()
    {
        lock (s_RijndaelLock)
        {
            SharedAes.GenerateKey();
            return Encoding.ASCII.GetBytes(Fit(s_RijndaelKeyText, SharedAes.Key.Length));
        }
    }

    // The IV text cut or space-padded to the shared object's IV length (16 bytes).
    public static byte[] FitIV()
    {
        lock (s_RijndaelLock)
        {
            SharedAes.GenerateIV();
            return Encoding.ASCII.GetBytes(Fit(s_RijndaelIVText, SharedAes.IV.Length));
        }
    }

    // DES (CBC, PKCS7) of a whole file with the caller's key and IV. The
    // output is written beside the target and moved over it only when the
    // whole input was transformed, so a failure leaves the target as it was,
    // and a file is never its own output (that would truncate what it reads).
    public static void DesEncryptFile(string inputPath, string outputPath, byte[] key, byte[] iv)
    {
        TransformFile(inputPath, outputPath, key, iv, true);
    }

    public static void DesDecryptFile(string inputPath, string outputPath, byte[] key, byte[] iv)
    {
        TransformFile(inputPath, outputPath, key, iv, false);
    }

    // DES (CBC, PKCS7) with key and IV the ASCII bytes of the two texts. The
    // cipher bytes are returned as Base64: read as UTF-16 text, as an older
    // form did, most byte pairs are not valid text and would not decrypt again.
    public static string DesEncryptWith(string text, string keyText, string ivText)
    {
        using (DES des = NewDes(Encoding.ASCII.GetBytes(keyText), Encoding.ASCII.GetBytes(ivText)))
            return Convert.ToBase64String(Transform(des.CreateEncryptor(), Encoding.UTF8.GetBytes(text)));
    }

    public static string DesDecryptWith(string text, string keyText, string ivText)
    {
        if (text == null)
            throw new ArgumentNullException("text");
        using (DES des = NewDes(Encoding.ASCII.GetBytes(keyText), Encoding.ASCII.GetBytes(ivText)))
            return DecryptText(des, Convert.FromBase64String(text));
    }

    // MD5 of the text's bytes in the named encoding, as 32 lower-case hex digits.
    public static string Md5Hex(string text, string encodingName)
    {
        Encoding encoding = Encoding.GetEncoding(encodingName);
        using (MD5 md5 = MD5.Create())
            return HexOf(md5.ComputeHash(encoding.GetBytes(text)));
    }

    // Digest bytes 4 to 11 of the MD5 of the text, as 16 upper-case hex
    // digits. The bytes are the text's in Md5MiddleEncoding: the system's
    // default differs between platforms, and the value must not.
    public static string Md5Middle(string text)
    {
        using (MD5 md5 = MD5.Create())
        {
            byte[] digest = md5.ComputeHash(Md5MiddleEncoding.GetBytes(text));
            return BitConverter.ToString(digest, 4, 8).Replace("-", string.Empty);
        }
    }

    // The text encoding of Md5Middle.
    public static Encoding Md5MiddleEncoding = Encoding.UTF8;

    // The digest of the text's UTF-8 bytes by DigestAlgorithm, two lower-case
    // hex digits per byte.
    public static string HexDigest(string text)
    {
        using (HashAlgorithm algorithm = CreateDigest(s_DigestAlgorithm))
            return HexOf(algorithm.ComputeHash(Encoding.UTF8.GetBytes(text)));
    }

    // Four decimal digits: at each check-code position of the hex digest, a
    // two-digit group read as hex and reduced by the modulus. A checksum the
    // server recomputes, not an authentication: its settings are shared.
    public static string CheckCode(string text)
    {
        string digest = HexDigest(text);
        char[] code = new char[CheckCodeLength];
        for (int i = 0; i < CheckCodeLength; i++)
        {
            int group = int.Parse(digest.Substring(s_CheckCodePositions[i], 2), NumberStyles.HexNumber,
                                  CultureInfo.InvariantCulture);
            code[i] = (char)('0' + group % s_CheckCodeModulus);
        }
        return new string(code);
    }

    private static HashAlgorithm CreateDigest(string name)
    {
        HashAlgorithm algorithm = name != null ? HashAlgorithm.Create(name) : null;
        if (algorithm == null)
            throw new ArgumentException("No hash algorithm is named " + name);
        return algorithm;
    }

    private static string HexOf(byte[] bytes)
    {
        StringBuilder text = new StringBuilder(bytes.Length * 2);
        foreach (byte value in bytes)
            text.Append(value.ToString("x2", CultureInfo.InvariantCulture));
        return text.ToString();
    }

    private static string Fit(string text, int length)
    {
        return text.Length > length ? text.Substring(0, length) : text.PadRight(length, ' ');
    }

    private static void TransformFile(string inputPath, string outputPath, byte[] key, byte[] iv, bool encrypt)
    {
        if (string.Equals(Path.GetFullPath(inputPath), Path.GetFullPath(outputPath), StringComparison.Ordinal))
            throw new ArgumentException("A file cannot be its own output");
        string partPath = outputPath + ".part";
        try
        {
            using (FileStream input = new FileStream(inputPath, FileMode.Open, FileAccess.Read))
            using (FileStream output = new FileStream(partPath, FileMode.Create, FileAccess.Write))
            using (DES des = NewDes(key, iv))
            using (ICryptoTransform transform = encrypt ? des.CreateEncryptor() : des.CreateDecryptor())
            using (CryptoStream stream = new CryptoStream(output, transform, CryptoStreamMode.Write))
            {
                byte[] chunk = new byte[FileChunkBytes];
                int read;
                while ((read = input.Read(chunk, 0, chunk.Length)) > 0)
                    stream.Write(chunk, 0, read);
            }
            AtomicFile.MoveOver(partPath, outputPath);
        }
        finally
        {
            if (File.Exists(partPath))
                File.Delete(partPath);
        }
    }

    private static DES NewDes(byte[] key, byte[] iv)
    {
        DES des = new DESCryptoServiceProvider();
        des.Mode = CipherMode.CBC;
        des.Padding = PaddingMode.PKCS7;
        des.Key = key;
        des.IV = iv;
        return des;
    }

    private static DES NewDes()
    {
        DES des = new DESCryptoServiceProvider();
        des.Mode = CipherMode.CBC;
        des.Padding = PaddingMode.PKCS7;
        des.Key = Encoding.UTF8.GetBytes(s_DesKeyText.Substring(0, DesKeyLength));
        des.IV = (byte[])s_DesIv.Clone();
        return des;
    }

    private static Rijndael NewAes()
    {
        Rijndael aes = new RijndaelManaged();
        aes.Mode = CipherMode.ECB;
        aes.Padding = PaddingMode.PKCS7;
        aes.Key = Encoding.UTF8.GetBytes(s_AesKeyText);
        return aes;
    }

    // The UTF-8 text of a DES (CBC, PKCS7) cipher text, decrypted in place by
    // the table cipher; what it refuses (no whole blocks, a padding that is
    // not PKCS7's) goes through the runtime's transform, which reports it as
    // it always has.
    private static string DecryptText(DES des, byte[] input)
    {
        int length = new DesCbcDecryptor(des.Key, des.IV).DecryptInPlace(input);
        if (length >= 0)
            return Encoding.UTF8.GetString(input, 0, length);
        return Encoding.UTF8.GetString(Transform(des.CreateDecryptor(), input));
    }

    private static byte[] Transform(ICryptoTransform transform, byte[] input)
    {
        using (transform)
        using (MemoryStream output = new MemoryStream())
        {
            using (CryptoStream stream = new CryptoStream(output, transform, CryptoStreamMode.Write))
                stream.Write(input, 0, input.Length);
            return output.ToArray();
        }
    }
}
