using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;

// The text ciphers of the game's files: DES (CBC, PKCS7) over the local
// copies of the configuration files, AES (ECB, PKCS7) over the local save
// files; both give and take Base64 text. They hide the files from a casual
// look and prove nothing about them: neither is authenticated, and DES is
// weak.
//
// The keys are settings, read on every call: the start-up sets the values
// that every build sharing the files uses; the defaults serve the tests and
// builds with nothing to share. No key is ever logged. Failures (a malformed
// Base64 text, a wrong block, a null text) reach the caller.
public static class ConfigCrypto
{
    public const int DesKeyLength = 8;
    public const int DesIvLength = 8;

    // The one cipher object of the operations that share theirs, with the
    // platform's defaults; the other operations make their own each call.
    public static readonly Rijndael SharedAes;

    private static string s_AesKeyText;
    private static byte[] s_DesIv;
    private static string s_DesKeyText;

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
            return Encoding.UTF8.GetString(Transform(des.CreateDecryptor(), Convert.FromBase64String(text)));
    }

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
